// What the media layer's tests share: the trace lines without their stamps, waiting on the real network while
// the test clock stands still, and a look at the sockets that this process holds.
#pragma once

#include <iostream>

#include <QRegularExpression>

#include "core/session/c_event.h"
#include "platform/time/clock.h"
#include "support/testing.h"
#include "video/connection.h"
#include "video/video_events.h"

namespace video {

/// How many sockets of this process are connected to `port` on this machine.
int openSocketsTo(quint16 port);
/// How many threads this process runs.
int threadCount();

class MediaTest : public testing::Test {
protected:
    /// A failure comes with the whole log, since it may lie in the network's timing.
    void TearDown() override {
        if (HasFailure())
            std::cerr << log.lines.join('\n') << '\n';
    }

    /// The trace lines written since the test began, without their time stamps. Other debug lines, which
    /// carry no stamp, are left out.
    QStringList traced() const {
        static const QRegularExpression stamp("^[0-9][-0-9.e+]*: ");
        QStringList lines;
        for (QString line : log.lines)
            if (stamp.match(line).hasMatch())
                lines.append(line.remove(stamp));
        return lines;
    }
    int count(const QString& line) const { return static_cast<int>(traced().count(line)); }
    int countStarting(const QString& start) const {
        const QStringList lines = traced();
        return static_cast<int>(
            std::ranges::count_if(lines, [&](const QString& l) { return l.startsWith(start); }));
    }
    /// Waits on the real network until `line` has been written `times` in all.
    [[nodiscard]] bool awaitLine(const QString& line, int times = 1) const {
        return support::eventually([&] { return count(line) >= times; });
    }
    /// Lets real time pass with the network running, for what should not happen.
    static void settle(platform::Millis span = std::chrono::milliseconds(600)) {
        (void)platform::Application::runUntil([] { return false; }, span);
    }
    /// Moves the test clock by `span` in one step, with nothing of the network handled between.
    static void advance(platform::Millis span) { platform::Clock::advance(span); }

    /// A connection to `server`, whose events are noted in `events`.
    Ptr<Connection> connection(const QString& server, const QString& name = "preview") {
        auto con = make<Connection>();
        con->server = server;
        con->session = SESSION;
        con->name = name;
        con->on(VideoEvents::CONNECTION_EVENT, owner, [this](Event& event) {
            events.append(dynamic_cast<CEvent&>(event).message["type"].toText());
        });
        return con;
    }

    /// Stands for the user's session id, which no line may show.
    static constexpr auto SESSION = "5e55-10n-1d";

    support::LogCapture log;
    Ptr<Object> owner = make<Object>();
    QStringList events;
};

}  // namespace video
