/*
 * Signs in as a lapsed player, accepts the offered trade of the remaining balance for VIP and
 * waits until the panel shows 0.
 */
#include "journey.h"

namespace {

using WriteOff = Journey;

TEST_F(WriteOff, ALapsedPlayerTradesTheRestOfTheBalanceForVip) {
    signIn("lapsed");
    const QString offer = text("alert/message");
    EXPECT_TRUE(offer.contains("for just 40 TZC.") && offer.contains("- 90 TZC")) << offer.toStdString();

    play("tap alert/ok");
    awaitRequest("/mobile-api/balance", 2);
    play("tap alert/ok\ngone alert\nwait PanelView/\"0\"");
}

}  // namespace
