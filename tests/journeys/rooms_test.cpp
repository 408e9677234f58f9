/*
 * Takes a signed-in user into kiss rooms and private rooms and out again, checking which view each
 * way out leads to, and what a ban or a damaged module does on the way in.
 */
#include <QDir>
#include <QFile>

#include "journeys/journey.h"

namespace {

using testing::HasSubstr;

constexpr auto SESSION_CHECK = "/ajax/auth/2.php";

class Rooms : public Journey {
protected:
    // The string matchers of gMock work on std::string, not on QString.
    std::string textIn(const QString& target) { return text(target).toStdString(); }
};

TEST_F(Rooms, AKissRoomIsEnteredChangedInPlaceAndLeft) {
    signIn();
    enterKissRoom();
    play("wait room/\"№1\"\nwait room/\"Balance: 120\"\ntap next_room_btn\nwait room/\"№2\"");
    play("gone room/\"№1\"\ntap back_btn\nwait RoomListView\ngone StartGameView");
}

TEST_F(Rooms, APrivateRoomIsEnteredFromTheGameAndLeadsBackToTheList) {
    signIn();
    enterKissRoom();
    play("wait room/\"Balance: 120\"\ntap private_btn\nwait PrivateView/room\ngone StartGameView");
    play("tap leave_btn\nwait RoomListView\ngone PrivateView");
}

TEST_F(Rooms, AWaitingPrivateRoomIsOfferedAfterTheSignIn) {
    signIn("invited");
    play("tap confirm/ok\nwait PrivateView/room\ntap back_btn\nwait RoomListView");
}

TEST_F(Rooms, ABanInsideARoomEndsOnTheStartScreenWithItsCountdown) {
    signIn();
    play("wait kiss_btn");
    // Scripted only once the lobby is shown, so that the sign-in's own check still passes.
    sandbox.script(SESSION_CHECK,
                   {.body = R"({"rezult": "false", "error_code": "BANNED", "time": 3600})", .times = 2});
    play("tap kiss_btn\ntap RoomListItemRenderer\ntap ok_btn\nwait StartView\ngone room");
    // The ban of 3600 seconds reads 01:00:00 at first, and 00:59:59 or a little less once the
    // countdown has run.
    EXPECT_THAT(textIn("alert/message"), testing::ContainsRegex("(01:00:00|00:59:[0-9]{2})"));
}

TEST_F(Rooms, AModuleWithOneByteChangedNeverRuns) {
    QFile file(BUILD_DIR "/www/swf/mobile/kissroom.tmod");
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    QByteArray module = file.readAll();
    // Flips the lowest bit of the middle byte, so the length stays the same and only a check of
    // the content can notice.
    module[module.size() / 2] = static_cast<char>(module[module.size() / 2] ^ 1);
    sandbox.script("/swf/mobile/kissroom.tmod", {.body = module});

    signIn();
    play("tap kiss_btn\ntap RoomListItemRenderer\ntap ok_btn\ntap alert/ok\ngone room\ntap back_btn");
    play("wait RoomListView\ngone StartGameView");
    EXPECT_THAT(client->log().toStdString(), HasSubstr("\"kissroom\" is damaged"));
}

}  // namespace
