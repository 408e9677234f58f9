// The client's link to one media server: it connects, tells when it is up or down, and connects again by
// itself after a failure or a close.
#pragma once

#include "platform/media/media_connection.h"
#include "platform/time/timer.h"
#include "video/prelude.h"

namespace video {

/// Dispatches a `CEvent` of type `VideoEvents::CONNECTION_EVENT` whose message's `type` is
/// `CONNECTION_CONNECTED` or `CONNECTION_CLOSED`. Any number of channels share one connection.
///
/// After a failure or a close it connects again `VideoConfig::reconnectInterval` later, without limit, until
/// `destroy(false)` forbids it.
class Connection : public EventDispatcher {
public:
    /// The media application's whole address: "rtmp://" and the server's. Set before `start`.
    QString server;
    /// The user's session id, which the server checks.
    QString session;
    /// Names the connection in log lines, and nowhere else.
    QString name;

    /// Connects, unless the transport is connected or a request of it is still unanswered. Cancels a
    /// reconnect that was waiting.
    void start();
    /// Hangs up a connected transport. Its close then takes the ordinary way, reconnect included.
    void stop();
    bool connected() const;
    /// Hangs up, stops listening to the transport and drops it; a waiting reconnect is cancelled. A later
    /// `start` makes a new transport. `doReconnect` decides whether failures after that reconnect.
    void destroy(bool doReconnect = true);
    /// The server's bandwidth report, which only goes to the debug output.
    void onBWDone(const Value& info);

    /// The transport: made by the first `start`, dropped by `destroy`.
    const Ptr<MediaConnection>& nc() const { return nc_; }

private:
    void onStatus(const MediaStatusEvent& report);
    void announce(const char* type);
    void reconnect();

    Ptr<MediaConnection> nc_;
    Timer reconnectTimer_;
    /// A connect request of the current transport waits for its first report.
    bool connecting_ = false;
    bool doReconnect_ = true;
};

}  // namespace video
