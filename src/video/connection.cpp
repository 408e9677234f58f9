/*
 * Keeps one transport connected. `start` makes it when needed and sends the request; the answer
 * arrives in `onStatus`, which announces a success or a close and, after a failure or a close,
 * arms the timer that calls `start` again. `destroy` leaves that circle by detaching from the
 * transport first, so even `destroy(true)` connects again only when somebody calls `start`.
 */
#include "video/connection.h"

#include "core/log/cut_for_log.h"
#include "core/log/logger.h"
#include "core/session/c_event.h"
#include "platform/base/log.h"
#include "video/video_config.h"
#include "video/video_events.h"

namespace video {
namespace {

/// The second connection argument, after the session id: the kind of client that connects.
constexpr int CLIENT_KIND = 142;

}  // namespace

void Connection::start() {
    reconnectTimer_.stop();
    // A reconnect finds the old transport still here and reuses it, so the status listener is
    // added once per transport.
    if (!nc_) {
        nc_ = make<MediaConnection>();
        nc_->on(MediaStatusEvent::STATUS, this, &Connection::onStatus);
    }
    if (nc_->connected()) {
        Logger::ttrace("nc connected");
        return;
    }
    if (connecting_) {
        Logger::ttrace("nc connecting");
    } else {
        Logger::ttrace("Connection connect: " + name + " : " + server);
        nc_->connect(server, {session, CLIENT_KIND});
    }
    connecting_ = true;
}

void Connection::stop() {
    if (connected())
        nc_->close();
}

bool Connection::connected() const {
    return nc_ && nc_->connected();
}

void Connection::destroy(bool doReconnect) {
    doReconnect_ = doReconnect;
    Logger::ttrace("Net Connection destroy " + name);
    reconnectTimer_.stop();
    connecting_ = false;
    // The member is null before the transport is closed, so `connected()` already answers false by
    // then.
    if (const auto nc = std::exchange(nc_, nullptr)) {
        // Unheard: the close report comes on a later turn, after the listener is gone. A transport that is
        // still opening is hung up as well, so that no socket outlives it.
        nc->off(this);
        nc->close();
    }
}

void Connection::onBWDone(const Value& info) {
    writeLog("onBWDone " + cutForLog(info.toText()));
}

void Connection::onStatus(const MediaStatusEvent& report) {
    // Must be cleared before a reconnect: while it is set, `start` only logs and sends no request.
    connecting_ = false;
    const QString address = nc_ ? nc_->uri() : QString();
    if (report.code == MediaCode::CONNECT_SUCCESS) {
        Logger::ttrace("Connection to " + name + " : " + address + " success ");
        announce(VideoEvents::CONNECTION_CONNECTED);
    } else if (report.code == MediaCode::CONNECT_FAILED) {
        Logger::ttrace("Failed connect to " + name + " : " + address);
        // A failed attempt is not announced; listeners hear of successes and closes only.
        reconnect();
    } else if (report.code == MediaCode::CONNECT_CLOSED) {
        Logger::ttrace("Connection to " + name + " : " + address + " : " + server + " closed " +
                       cutForLog(report.description));
        announce(VideoEvents::CONNECTION_CLOSED);
        reconnect();
    } else {
        Logger::ttrace(cutForLog(report.code) + " : " + cutForLog(report.description) + " : " + name);
    }
}

void Connection::announce(const char* type) {
    dispatch(CEvent(VideoEvents::CONNECTION_EVENT, Value::record({{"type", type}})));
}

void Connection::reconnect() {
    if (!doReconnect_)
        return;
    // Whole seconds for the log line only: 1500 ms would be logged as 1, while the timer still
    // waits the full interval.
    const auto wait = std::chrono::duration_cast<std::chrono::seconds>(VideoConfig::reconnectInterval);
    Logger::ttrace("Connection reconnect " + name + " : " + QString::number(wait.count()));
    reconnectTimer_.once(VideoConfig::reconnectInterval, {this, &Connection::start});
}

}  // namespace video
