// Tells whether the network is there and, if it is not, when it comes back.
#pragma once

#include "core/prelude.h"
#include "platform/events/event_dispatcher.h"
#include "platform/net/http.h"
#include "platform/time/timer.h"

namespace core {

/// Once it has sent `CONNECTED` it watches no more.
class NetworkMonitor : public EventDispatcher {
public:
    static constexpr auto CONNECTED = "connected";
    static constexpr auto DISCONNECTED = "disconnected";

    /// The first call makes the monitor, which probes the address in the settings.
    static Ptr<NetworkMonitor> getInstance();

    /// Pause and resume the polling that follows a failed probe.
    void stop();
    void start();

protected:
    void init() override { probe(); }

private:
    void probe();
    void onProbed(const HttpResponse& response);

    bool offline_ = false;
    HttpCall call_;
    Timer polling_;
};

}  // namespace core
