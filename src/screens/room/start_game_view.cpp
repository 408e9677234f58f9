#include "screens/room/start_game_view.h"

#include "core/cache/list_file_cache.h"
#include "core/config/app_common_config_new.h"
#include "core/log/mlogger.h"
#include "screens/base/app_events.h"
#include "screens/base/app_session.h"
#include "screens/base/chosen_room.h"
#include "screens/base/shortcuts.h"
#include "screens/room/project_utils.h"
#include "screens/room/room_params.h"

namespace screens {
namespace {

const bool registered = ViewManager::add<StartGameView>();

QString title() {
    return ProjectUtils::getRoomTitle() + " №" + QString::number(AppConfig::room_number);
}

QString chosenModule() {
    return AppConfig::PCKG_NAME == AppConfig::PCKG_NAME_SELVARIN ? "selvarin" : "kissroom";
}

}  // namespace

StartGameView::StartGameView(const Ptr<Container>& stageRef, const QString& direction)
    : RoomHost(stageRef, direction, AppConfig::isInGame) {}

void StartGameView::init() {
    RoomHost::init();
    addPanelView(title(), VIEW_NAME);
    MLogger::log(this, ">>>Before Loading");
    loadModule(AppConfig::PCKG_NAME, chosenModule());
}

void StartGameView::startModule() {
    MLogger::log(this, ">>>Room Loaded");
    checkBalance();
    RoomHost::startModule();
}

void StartGameView::startRoom() {
    RoomHost::startRoom();
    panelView->setTitle(title());
}

Value StartGameView::roomParams() const {
    return gameRoomParams();
}

void StartGameView::onMessage(const QString& type, const Value& message) {
    if (type == AppEvents::GAME_EVENT_CHANGE_ROOM)
        exit(message["num"].toInt());
    else if (type == AppEvents::GAME_EVENT_SHOW_ALERT)
        alert(message["message"].toText());
    else if (type == AppEvents::GAME_EVENT_ENTER_PRIVATE_ROOM)
        enterPrivateRoom(message["room_id"].toInt());
    else if (type == AppEvents::GAME_EVENT_SET_VIP)
        AppCommonConfigNew::isVip = 1;
    else if (type == AppEvents::GAME_EVENT_VIP_OWNED)
        AppCommonConfigNew::setVipSecondsLeft(message["end_time"].toInt());
    else
        RoomHost::onMessage(type, message);
}

void StartGameView::exit(int to_room_id) {
    endRoom();
    if (to_room_id <= 0 || !chooseRoom(to_room_id))
        return leaveFor(views::ROOM_LIST, MOVE_D);
    AppConfig::inTypeRoom = false;
    startModule();
}

void StartGameView::enterPrivateRoom(int roomId) {
    if (!ListFileCache::cachedURL.contains("private"))
        return;
    AppConfig::from_room_number = AppSession::room_id;
    AppConfig::from_room = AppConfig::room_number;
    AppConfig::private_room_id = roomId;
    leaveFor(views::PRIVATE, MOVE_T);
}

void StartGameView::exitLogin(const Value& message) {
    RoomHost::exitLogin(message);
    forget();
}

}  // namespace screens
