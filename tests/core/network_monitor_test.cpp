/*
 * Follows NetworkMonitor from its first probe to its events, against a sandbox that can be stopped
 * and restarted. The fixture's watch() sets the probe address, fetches the shared monitor and
 * records both event types. Time passes through Clock, and an idle Clock shows that no further
 * poll is planned.
 */
#include "core/utils/network_monitor.h"

#include "core/settings.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace core {
namespace {

using support::eventually;
using testing::ElementsAre;

class Connectivity : public testing::Test {
protected:
    void watch() {
        settings().probeUrl = sandbox.plainUrl("/probe");
        // The address has to be set by now, because the first probe goes out without a call of
        // start().
        monitor = NetworkMonitor::getInstance();
        for (const char* type : {NetworkMonitor::CONNECTED, NetworkMonitor::DISCONNECTED})
            monitor->on(type, owner, [this](Event& event) { heard.push_back(event.type()); });
    }

    support::Sandbox sandbox;
    Ptr<Object> owner = make<Object>();
    Ptr<NetworkMonitor> monitor;
    std::vector<std::string> heard;
};

TEST_F(Connectivity, AnyAnswerToTheOneProbeMeansConnected) {
    watch();
    EXPECT_EQ(NetworkMonitor::getInstance(), monitor);
    ASSERT_TRUE(eventually([&] { return !heard.empty(); }));
    monitor->start();
    EXPECT_THAT(heard, ElementsAre("connected"));
    EXPECT_EQ(sandbox.requests("/probe").size(), 1);
    EXPECT_TRUE(Clock::isIdle());
}

TEST_F(Connectivity, PollsSilentlyUntilTheNetworkIsBack) {
    sandbox.stop();
    watch();
    ASSERT_TRUE(eventually([&] { return !heard.empty(); }));
    monitor->stop();
    EXPECT_TRUE(Clock::isIdle());
    monitor->start();
    Clock::advance(5s);  // This poll goes to the dead port.

    sandbox.restart();
    settings().probeUrl = sandbox.plainUrl("/probe");
    ASSERT_TRUE(eventually([&] {
        // Each check moves the clock on, so the next poll falls due without real waiting.
        Clock::advance(1s);
        return heard.size() > 1;
    }));
    EXPECT_THAT(heard, ElementsAre("disconnected", "connected"));
    EXPECT_TRUE(Clock::isIdle());
}

}  // namespace
}  // namespace core
