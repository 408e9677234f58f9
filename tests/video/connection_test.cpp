/*
 * Runs a media connection through failing, connecting, closing and being destroyed, and checks its
 * trace lines, events and open sockets. The retry delay runs on a clock that the tests advance by
 * hand, while the network answers in its own time, so tests wait for a line or an event before
 * they go on. One test uses an address where every attempt fails, the others a sandbox server.
 */
#include "video/connection.h"

#include "support/sandbox.h"
#include "video/media_test.h"

namespace video {
namespace {

using testing::ElementsAre;

/// Nothing listens there, so every connect fails at once.
constexpr auto NOWHERE = "rtmp://127.0.0.1:1/live";

using ConnectionTest = MediaTest;

TEST_F(ConnectionTest, AFailedConnectIsTriedAgainEveryFiveSecondsUntilDestroyedWithoutReconnecting) {
    const auto con = connection(NOWHERE);
    con->start();
    ASSERT_TRUE(awaitLine("Failed connect to preview : rtmp://127.0.0.1:1/live"));
    EXPECT_THAT(traced(), ElementsAre("Connection connect: preview : rtmp://127.0.0.1:1/live",
                                      "Failed connect to preview : rtmp://127.0.0.1:1/live",
                                      "Connection reconnect preview : 5"));

    // One millisecond short of the delay nothing may be sent; the next one makes it five seconds
    // and triggers the second attempt.
    advance(4999ms);
    settle();
    EXPECT_EQ(count("Connection connect: preview : rtmp://127.0.0.1:1/live"), 1);
    advance(1ms);
    EXPECT_EQ(count("Connection connect: preview : rtmp://127.0.0.1:1/live"), 2);
    ASSERT_TRUE(awaitLine("Connection reconnect preview : 5", 2));
    // A failed attempt only leaves trace lines; listeners hear nothing of it.
    EXPECT_THAT(events, testing::IsEmpty());

    con->destroy(false);
    EXPECT_EQ(traced().last(), "Net Connection destroy preview");
    // Twelve delays go by, so a retry left waiting would show up in the count.
    advance(60s);
    settle();
    EXPECT_EQ(count("Connection connect: preview : rtmp://127.0.0.1:1/live"), 2);
    EXPECT_TRUE(Clock::isIdle());
    EXPECT_FALSE(log.lines.join('\n').contains(SESSION));
}

class LiveConnectionTest : public MediaTest {
protected:
    // The members are set up in this order because each needs the one before it, and they go in
    // reverse, so the connection is released before its server.
    support::Sandbox sandbox;
    const QString server = "rtmp://" + sandbox.mediaAddress();
    const quint16 port = QUrl(server).port();
    const Ptr<Connection> con = connection(server);

    [[nodiscard]] bool awaitEvents(qsizetype number) {
        return support::eventually([&] { return events.size() >= number; });
    }
};

TEST_F(LiveConnectionTest, TwoStartsSendOneRequestAndAStopBringsItBackFiveSecondsLater) {
    con->start();
    con->start();
    // The second start finds the request under way and only traces that; after success a start
    // likewise traces "nc connected" and opens no second socket.
    EXPECT_THAT(traced(), ElementsAre("Connection connect: preview : " + server, "nc connecting"));
    ASSERT_TRUE(awaitEvents(1));
    EXPECT_TRUE(con->connected());
    EXPECT_EQ(traced().last(), "Connection to preview : " + server + " success ");
    con->start();
    EXPECT_EQ(traced().last(), "nc connected");
    settle();
    EXPECT_THAT(events, ElementsAre(VideoEvents::CONNECTION_CONNECTED));
    EXPECT_EQ(openSocketsTo(port), 1);

    con->stop();
    ASSERT_TRUE(awaitEvents(2));
    EXPECT_EQ(events[1], VideoEvents::CONNECTION_CLOSED);
    const QStringList lines = traced();
    // Only the beginning is compared, as the line goes on after "closed".
    EXPECT_TRUE(lines.at(lines.size() - 2)
                    .startsWith("Connection to preview : " + server + " : " + server + " closed "))
        << lines.join('\n');
    EXPECT_EQ(lines.last(), "Connection reconnect preview : 5");

    advance(4999ms);
    settle();
    EXPECT_FALSE(con->connected());
    advance(1ms);
    ASSERT_TRUE(awaitEvents(3));
    EXPECT_EQ(events[2], VideoEvents::CONNECTION_CONNECTED);
    EXPECT_EQ(count("Connection connect: preview : " + server), 2);
    EXPECT_FALSE(log.lines.join('\n').contains(SESSION));
}

TEST_F(LiveConnectionTest, DestroyCancelsTheWaitAndHangsUpWhileALaterStartConnectsAfresh) {
    con->start();
    ASSERT_TRUE(awaitEvents(1));
    con->stop();
    ASSERT_TRUE(awaitLine("Connection reconnect preview : 5"));

    // Passing false drops the pending retry as well as the connection; the count below stays at 1
    // for it.
    con->destroy(false);
    advance(60s);
    settle();
    EXPECT_EQ(count("Connection connect: preview : " + server), 1);
    EXPECT_EQ(con->nc(), nullptr);
    EXPECT_TRUE(Clock::isIdle());
    EXPECT_EQ(openSocketsTo(port), 0);

    // Reconnecting is allowed again: destroy's default.
    con->start();
    ASSERT_TRUE(awaitEvents(3));
    // Held weakly, so that it can show destroy letting go of the connection at once instead of
    // keeping it until the next start.
    const Weak<MediaConnection> first = con->nc();
    con->destroy();
    EXPECT_TRUE(first.expired());
    con->start();
    EXPECT_EQ(count("Connection connect: preview : " + server), 3);
    ASSERT_TRUE(awaitEvents(4));
    // The fourth event is already the new success, so destroy announced no close of its own.
    EXPECT_EQ(events[3], VideoEvents::CONNECTION_CONNECTED);
    con->stop();
    ASSERT_TRUE(awaitLine("Connection reconnect preview : 5", 2));

    con->destroy(false);
    // The server side may take a moment to see the hang-up, so the socket count is polled.
    ASSERT_TRUE(support::eventually([&] { return openSocketsTo(port) == 0; }));
    EXPECT_TRUE(Clock::isIdle());
}

}  // namespace
}  // namespace video
