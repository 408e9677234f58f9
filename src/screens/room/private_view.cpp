/*
 * Hosts a private room by supplying what RoomHost leaves open: the module, its start parameters
 * and its own message handling. Messages from the running room arrive in onMessage. Those that
 * change or leave the room end it and lead to the room list, one opens the shop, and the rest go
 * on to RoomHost.
 */
#include "screens/room/private_view.h"

#include "core/config/app_config.h"
#include "core/log/mlogger.h"
#include "i18n/lang_obj_new.h"
#include "screens/base/app_events.h"
#include "screens/base/app_session.h"
#include "screens/room/room_params.h"

namespace screens {
namespace {

const bool registered = ViewManager::add<PrivateView>();

}  // namespace

PrivateView::PrivateView(const Ptr<Container>& stageRef, const QString& direction)
    : RoomHost(stageRef, direction, AppConfig::isInPrivateGame) {}

void PrivateView::init() {
    RoomHost::init();
    addPanelView(trans(LangObjNew::and_private_room), VIEW_NAME);
    MLogger::log(this, ">>> Before Private Loading");
    loadModule("private", "private");
}

void PrivateView::startModule() {
    MLogger::log(this, ">>>Private Room Loaded");
    RoomHost::startModule();
}

Value PrivateView::roomParams() const {
    return privateRoomParams();
}

void PrivateView::onMessage(const QString& type, const Value& message) {
    if (type == AppEvents::GAME_EVENT_CHANGE_ROOM)
        return exit();
    if (type == AppEvents::GAME_EVENT_LEAVE_PRIVATE_ROOM)
        return leavePrivateRoom(message["from_room"].toInt());

    // Caught here because the RoomHost branch for this type opens the shop without stopping the
    // room's sounds.
    if (type == AppEvents::GAME_EVENT_ADD_BALANCE)
        return openShop();
    RoomHost::onMessage(type, message);
    vipdata = {};
}

void PrivateView::openShop() {
    // Only a shop that does open brings the user back to start the room's sound again.
    if (goTo(views::SHOP, MOVE_L))
        stopSounds();
}

void PrivateView::leavePrivateRoom(int nextRoomId) {
    AppSession::room_id = nextRoomId;
    AppConfig::from_room_number = AppConfig::room_number;
    endRoom();
    // Cleared only after endRoom, so the room shuts down with its id still in place. exit() calls
    // endRoom again, but stopRoom then returns early.
    AppConfig::private_room_id = 0;
    AppConfig::from_room = 0;
    exit();
}

}  // namespace screens
