/*
 * Runs the built room modules on a test stage and checks what they draw and report. startUp has to
 * come before enter, which puts the room into the container that startUp supplies. The tests then
 * drive the room with taps, scripted web replies and the clock, and read the outcome from the
 * table's nodes, the collected gameEvent messages or the global configuration.
 */
#include <QBuffer>
#include <QtMath>

#include "core/cache/cached_module.h"
#include "core/cache/list_file_cache.h"
#include "core/config/app_common_config_new.h"
#include "core/session/c_event.h"
#include "platform/display/picture.h"
#include "platform/time/tween.h"
#include "screen_test.h"
#include "screens/room/room_module.h"
#include "ui/dialog/alert.h"

namespace screens {
namespace {

constexpr auto PURCHASE = "/payment/process";
constexpr auto SOLD = R"({"result":true,"me":true,"params":{"status":1,"expire":600}})";

/// The rooms as they are built and signed, without a host.
class RoomModules : public ScreenTest {
protected:
    void enter(const QString& name, const QString& avatar = {}) {
        const auto module =
            openCachedModule(BUILD_DIR "/www/swf/mobile/" + name + ".tmod", ModuleKind::Code, name);
        reinterpret_cast<RoomEntryPoint>(module.value().loadCode(ROOM_ENTRY_POINT))(room);
        ListFileCache::cachedURL["bottle"] = BUILD_DIR "/www/files/bottles/bottle02_champ.tmod";
        // Users 101, 103 and 104 are in room 5, the selected_id_room below, and 102 is in room 6.
        // That leaves three guests to seat, the number that the bottle test counts.
        sandbox.script("/ajax/common/", {.body = R"({"result":true,"users":{
            "101":{"id_room":5}, "102":{"id_room":6}, "103":{"id_room":5}, "104":{"id_room":5}}})"});
        viewContainer->addChild(room);
        Value params = Value::record({{"appWidth", 800},
                                      {"appGameHeight", 380},
                                      {"selected_id_room", 5},
                                      {"smiles_url", BUILD_DIR "/www/swf/smiles.tmod"}});
        if (!avatar.isEmpty())
            params.set("selvarin_avatar", avatar);
        room->initParams(params);
        room->on("gameEvent", this->owner,
                 [this](Event& event) { heard.append(dynamic_cast<CEvent&>(event).message); });
        table = room->part("scene.table");
        ASSERT_TRUE(support::eventually([this] { return table->childByName("bottle") != nullptr; }));
    }

    void buy(const support::Script& reply) {
        sandbox.script(PURCHASE, reply);
        room->buyService("vip", Value::record({{"service", "vip"}}));
    }

    Ptr<Node> litSeat() const {
        for (const auto& child : table->children()) {
            if (as<Container>(child)->childByName("smile"))
                return child;
        }
        return nullptr;
    }

    Ptr<RoomModule> room;
    Ptr<Container> table;
    QList<Value> heard;
};

TEST_F(RoomModules, TheBottleWaitsWhilePausedAndComesToRestAtAPlayerOfThisRoom) {
    startUp();
    enter("selvarin");
    EXPECT_EQ(std::ranges::count(table->children(), "guest_seat", &Node::name), 3);

    const auto bottle = table->childByName("bottle");
    tap(bottle);
    // The pause comes after the tap, so it has to stop a spin already under way. No seat may light
    // during these five seconds, and the same time after startSounds has to be enough to finish.
    room->stopSounds();
    Clock::advance(5s);
    EXPECT_FALSE(litSeat());
    room->startSounds();
    Clock::advance(5s);

    const auto seat = litSeat();
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->name(), "guest_seat");
    // Stage y grows downward, so atan2(x, -y) gives degrees clockwise from straight up: a seat at
    // (0, -100) is at 0 and one at (100, 0) at 90. std::remainder then takes out whole turns, so a
    // bottle at 810 facing a seat at 90 differs by 0.
    const double direction = qRadiansToDegrees(std::atan2(seat->x(), -seat->y()));
    EXPECT_NEAR(std::remainder(bottle->rotation() - direction, 360), 0, 0.1);
    EXPECT_FALSE(Tween::anyRunning());
}

TEST_F(RoomModules, TheUsersSeatShowsThePhotoItIsGivenElseTheSnapshot) {
    const auto jpeg = [](Qt::GlobalColor color) {
        QBuffer buffer;
        blankPicture({216, 160}, color).save(&buffer, "jpeg");
        return buffer.data();
    };
    AppConfig::user_id = 42;
    const QString snapshot = "/tirrasol/video/snapshot/042.jpg";
    // The first reply is a usable picture and shows blue. A 404, a body that is no picture and an
    // empty path, for which enter sets no avatar, each fall back to the red snapshot.
    const std::tuple<const char*, support::Script, Qt::GlobalColor> cases[] = {
        {"/photo.jpg", {.body = jpeg(Qt::blue)}, Qt::blue},
        {"/photo.jpg", {.status = 404}, Qt::red},
        {"/photo.jpg", {.body = "not a picture"}, Qt::red},
        {"", {}, Qt::red},
    };
    startUp();
    for (const auto& [path, reply, shown] : cases) {
        sandbox.script("/photo.jpg", reply);
        sandbox.script(snapshot, {.body = jpeg(Qt::red)});
        enter("selvarin", *path ? sandbox.url(path) : QString());
        const auto seat = table->part("my_seat");
        ASSERT_TRUE(support::eventually([&] {
            return seat->part("picture")->childByName("photo") != nullptr;
        })) << path
            << " " << reply.status.value_or(200);
        const QRect place = seat->part<Node>("picture.photo")->stageBounds().toRect();
        // JPEG is lossy, so the channels are compared instead of exact colours: more blue than red
        // means the given photo.
        const QColor colour = stage->snapshot().pixelColor(place.center());
        EXPECT_EQ(colour.blue() > colour.red(), shown == Qt::blue) << reply.status.value_or(200);
        // startUp may run once in a test, so each round clears away its own room before enter
        // builds the next.
        room->destroyRoom();
        viewContainer->removeChildren();
    }
}

TEST_F(RoomModules, APurchaseIsReportedToTheHost) {
    startUp();
    enter("kissroom");
    const auto plain = [](const char* type) { return Value::record({{"type", type}}); };
    const auto alert = [](const QString& text) {
        return Value::record({{"type", "gameEventShowAlert"}, {"message", trans(text)}});
    };
    const Value owned = Value::record({{"type", "gameEventShowVipOwned"}, {"end_time", 600}});
    const Value balance = plain("gameEventCheckBalance"), done = alert(LangObjNew::buy_service_yes);
    const Value refused = alert(LangObjNew::private_dialog_not_enough_money);
    // Each list is the exact sequence of messages. With `me` true, setVipStatus and the owned
    // notice come first; with result false, the balance check is left out.
    const std::pair<support::Script, QList<Value>> cases[] = {
        {{.body = SOLD}, {plain("setVipStatus"), owned, balance, done}},
        {{.body = R"({"result":true,"me":false,"params":{"status":1}})"}, {balance, done}},
        // A reply that states no status, or no status in force, sold nothing.
        {{.body = R"({"result":true,"params":{"status":0,"expire":600}})"}, {balance, refused}},
        {{.body = R"({"result":true})"}, {balance, refused}},
        {{.body = R"({"result":false,"params":{"status":1}})"}, {refused}},
        {{.body = "<html>"}, {alert(LangObjNew::and_api_servererror)}},
        {{.status = 500}, {alert(LangObjNew::and_errorconnection)}}};
    for (const auto& [reply, messages] : cases) {
        heard.clear();
        buy(reply);
        // The wait ends at the first message and the whole list is compared right after, so a room
        // has to send all messages for one reply together.
        ASSERT_TRUE(support::eventually([this] { return !heard.isEmpty(); }));
        EXPECT_TRUE(heard == messages) << reply.body.value_or("").data();
    }
}

TEST_F(RoomModules, APurchaseCountsWhenTheRoomIsLeftBeforeTheReply) {
    startUp();
    enter("kissroom");
    buy({.body = SOLD});
    room->destroyRoom();
    // std::exchange empties the fixture's pointer but keeps the room alive until removeFromParent
    // has run. The alert and the VIP values then have to come about without the room on the stage.
    std::exchange(room, nullptr)->removeFromParent();

    ASSERT_TRUE(support::eventually(Alert::isActive));
    EXPECT_EQ(AppCommonConfigNew::isVip, 1);
    EXPECT_EQ(AppCommonConfigNew::vipSecondsLeft(), 600);
}

}  // namespace
}  // namespace screens
