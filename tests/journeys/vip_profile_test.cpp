/*
 * Buys VIP and edits the profile, from the lobby and from inside a room, and checks that the room
 * is still the same one afterwards. The signs of that are the room number and the balance on the
 * panel, which each purchase lowers.
 */
#include "journeys/journey.h"
#include "platform/base/digest.h"

namespace {

using VipAndProfile = Journey;

TEST_F(VipAndProfile, VipIsBoughtInTheLobbyAndInARoomThatKeepsRunning) {
    signIn("vip");
    play(
        "wait kiss_btn\ntap vip_btn\nwait VipAccountView/buy_btn\nwait VipAccountView/\"Renew VIP - Days "
        "left: 12\"");
    play("tap buy_btn\nwait alert/\"Purchase completed\"\ntap alert/ok\nwait PanelView/\"810\"");
    play("wait VipAccountView/\"Days left: 15\"\ntap back_btn\nwait kiss_btn\ngone VipAccountView");

    enterKissRoom();
    play(
        "tap next_room_btn\nwait room/\"№2\"\ntap order_vip_btn\nwait VipAccountView/buy_btn\ntap "
        "days10_btn");
    // The second purchase takes the balance from 810 to 560. Unlike in the lobby, the VIP view
    // closes by itself here.
    play("tap buy_btn\ngone VipAccountView\nwait alert/\"Purchase completed\"\ntap alert/ok");
    // The same room, not a new one.
    play("wait room/\"№2\"\nwait PanelView/\"560\"");
    EXPECT_EQ(sandbox.requests("/payment/process").size(), 2);
}

TEST_F(VipAndProfile, TheProfileIsSavedAndThePasswordChangedFromInsideARoom) {
    signIn("vip");
    enterKissRoom();
    // The text is typed at the end of the present status, hence the leading space.
    play("tap profile_btn\nwait save_btn\ntap man_btn\ntap status_field\ntype  and more\ntap save_btn");
    play("wait alert/\"Profile saved\"\ntap alert/ok");
    const auto saved = awaitRequest("/mobile-api/upd-profile");
    EXPECT_EQ(saved.parameters["sex"], "1");
    EXPECT_EQ(saved.parameters["status"], "Spin it! and more");

    // One entry has a space before it, the other one after it. Both are trimmed before they are
    // compared and digested.
    play("tap pass_field\ntype  new-bottle\ntap pass_repeat_field\ntype new-bottle \ntap change_pass_btn");
    play("wait alert/\"Password changed\"\ntap alert/ok");
    EXPECT_EQ(awaitRequest("/mobile-api/change-pass").parameters["password"], platform::md5Hex("new-bottle"));
    play("tap back_btn\ngone UserProfileView\nwait room/\"№1\"");
}

}  // namespace
