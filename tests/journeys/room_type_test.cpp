/*
 * Checks what the lobby offers after a sign-in, depending on the game info it receives and on a
 * waiting private room's invitation.
 */
#include "journey.h"

namespace {

constexpr auto GAME_INFO = "/files/game_info.v2.json";
constexpr auto HISTORY = "/profile/get-write-off-balance";

class RoomTypes : public Journey {
protected:
    /// Signs in so that the lobby, not the start screen, gets `gameInfo`.
    void signInWith(const support::Script& gameInfo, const QString& login) {
        start();
        // The start screen's own request must have arrived first, or it would use up the scripted
        // reply.
        awaitRequest(GAME_INFO);
        sandbox.script(GAME_INFO, gameInfo);
        signIn(login);
    }
};

TEST_F(RoomTypes, ADeclinedPrivateRoomIsNotOfferedAgain) {
    signIn("invited");
    play("wait confirm\ngone kiss_btn\ntap confirm/cancel\ntap back_btn\ntap confirm/\"Cancel\"");
    play("tap selvarin_btn\nwait RoomListView\ngone RoomTypeView\ntap back_btn\nwait kiss_btn\ngone confirm");
    // One request for each of the two times the lobby was shown.
    EXPECT_EQ(sandbox.requests(HISTORY).size(), 2);
}

TEST_F(RoomTypes, APrivateRoomWithoutAMediaServerCountsAsDeclined) {
    // With no rooms listed, even accepting the invitation leads to the plain lobby.
    signInWith({.body = R"({"online_users":{"1":41,"2":58},"rooms":{}})"}, "invited");
    play("tap confirm/ok\nwait kiss_btn");
    EXPECT_EQ(text("total_status/man_lbl"), "41");
    EXPECT_EQ(text("total_status/woman_lbl"), "58");
}

TEST_F(RoomTypes, WithoutGameInfoOnlyThePanelWorks) {
    signInWith({.status = 500}, "player");
    EXPECT_EQ(text("alert/message"), "Internet connection error");
    play("tap alert/ok\ngone kiss_btn\ntap back_btn\nwait confirm");
    // Without game info the lobby does not get as far as asking for the history.
    EXPECT_TRUE(sandbox.requests(HISTORY).isEmpty());
}

}  // namespace
