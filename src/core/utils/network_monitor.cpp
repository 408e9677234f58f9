/*
 * Probes one address and tells listeners how it went. The first probe runs from init; a failed one
 * starts the polling, which repeats until some response arrives.
 */
#include "core/utils/network_monitor.h"

#include "core/settings.h"

namespace core {
namespace {

constexpr Millis POLL_INTERVAL = 5000ms;

}  // namespace

Ptr<NetworkMonitor> NetworkMonitor::getInstance() {
    static const auto instance = make<NetworkMonitor>();
    return instance;
}

void NetworkMonitor::stop() {
    if (!offline_)
        return;
    polling_.stop();
    call_.cancel();
}

void NetworkMonitor::start() {
    if (offline_)
        polling_.repeat(POLL_INTERVAL, {this, &NetworkMonitor::probe});
}

void NetworkMonitor::probe() {
    // A probe slower than the interval is left to finish, so calls never overlap.
    if (!call_.isRunning())
        call_ = Http::fetch(HttpRequest::get(settings().probeUrl), {this, &NetworkMonitor::onProbed});
}

void NetworkMonitor::onProbed(const HttpResponse& response) {
    // Even a refusal has come over the network.
    if (response.status != 0) {
        offline_ = false;
        polling_.stop();
        dispatch(CONNECTED);
    } else if (!offline_) {
        offline_ = true;
        // start() does nothing unless offline_ is already set.
        start();
        dispatch(DISCONNECTED);
    }
}

}  // namespace core
