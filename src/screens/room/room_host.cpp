/*
 * Loads a room module, runs it as a child of the screen and turns its messages into screen
 * changes. loadModule defers the work to the event loop; success leads through startModule to
 * startRoom, refusal to onModuleRefused. Being a child and the flag roomExit together give the
 * room's state: a child with roomExit set is stopped but can be started again by reload, while
 * endRoom also takes it off the screen. Balance replies arrive separately and are passed on to the
 * panel and the room.
 */
#include "screens/room/room_host.h"

#include "account/api/api_reply.h"
#include "core/cache/cached_module.h"
#include "core/cache/list_file_cache.h"
#include "core/log/mlogger.h"
#include "core/session/c_event.h"
#include "platform/base/event_loop.h"
#include "platform/base/log.h"
#include "screens/base/app_events.h"
#include "screens/base/shortcuts.h"

namespace screens {
namespace {

/// Null for a module that is missing, refused or no room; the log says which. Such a module is fetched
/// again at the next start.
Ptr<RoomModule> makeRoom(const QString& file, const QString& name) {
    Ptr<RoomModule> room;
    if (const auto module = openCachedModule(file, ModuleKind::Code, name)) {
        QString error;
        if (void* entryPoint = module->loadCode(ROOM_ENTRY_POINT, &error))
            reinterpret_cast<RoomEntryPoint>(entryPoint)(room);
        else
            writeLog(error);
        // The module opened but yielded no room, either for want of the entry point or because
        // that left the pointer null.
        if (!room)
            FileCache::forgetDate(file);
    }
    return room;
}

Value banRecord(const Value& message) {
    // With the reason "spam" the text is "spam", a line break and the general notice; without a
    // reason it is the notice alone.
    const QString reason = message["text"].toText();
    const QString notice = trans(LangObjNew::banned);
    return Value::record({{"banned_time", message["time"]},
                          {"banned_mes", reason.isEmpty() ? notice : reason + "\n" + notice}});
}

}  // namespace

void RoomHost::init() {
    KeptView::init();
    authApi = make<AuthAPITirrasol>(AuthAPITirrasol::Report{this, &RoomHost::onBalanceReply},
                                    AuthAPITirrasol::Report{this, &RoomHost::onBalanceFailure});
}

void RoomHost::addPanelView(const QString& title, const QString& view) {
    KeptView::addPanelView(title, view);
    // With a screen height of 800 and a panel of 60, the room is given 740.
    AppConfig::appGameHeight = AppConfig::appHeight - panelView->height();
}

void RoomHost::loadModule(const QString& cacheKey, const QString& name) {
    // The URL is looked up now and captured by value, while the module is opened later from the
    // event loop, after init has returned.
    postToEventLoop({this, [this, file = ListFileCache::cachedURL.value(cacheKey), name] {
                         room = makeRoom(file, name);
                         if (room)
                             startModule();
                         else
                             onModuleRefused();
                     }});
}

void RoomHost::onModuleRefused() {
    refused_ = true;
    // A module whose bytes are refused is as good as missing. Rather than leave the user before an empty
    // room with a Back button that does nothing, the screen says so and Back leads to the room list.
    // It is forgotten at once, so that the next visit loads afresh by whichever button the user leaves.
    forget();
    alert(trans(LangObjNew::and_api_servererror));
}

void RoomHost::startModule() {
    AppConfig::appPanelHeight = panelView->height();
    room->setName("room");
    room->setY(AppConfig::appPanelHeight);
    addChild(room);
    startRoom();
}

void RoomHost::startRoom() {
    roomExit = false;
    running_ = true;
    room->initParams(roomParams());
    // Subscribed after initParams, so messages sent during the start do not reach onMessage. The
    // off(this) in stopRoom pairs with this call, so a restart does not listen twice.
    room->on(AppEvents::GAME_EVENT, this, &RoomHost::onGameEvent);
}

void RoomHost::stopRoom() {
    // roomExit starts out true, so a room that never started is passed over just like one already
    // stopped.
    if (!hasChild(room) || roomExit)
        return;
    // First, so that a room's last words cannot end it a second time.
    room->off(this);
    room->destroyRoom();
    roomExit = true;
    running_ = false;
}

void RoomHost::endRoom() {
    stopRoom();
    removeChild(room);
}

void RoomHost::destroyRoom() {
    if (!hasChild(room))
        return;
    endRoom();
    forget();
}

void RoomHost::forget() {
    if (isKept())
        ViewManager::clearCache(className());
}

void RoomHost::leaveFor(const QString& name, const QString& direction) {
    endRoom();
    goTo(name, direction);
    forget();
}

void RoomHost::exitLogin(const Value& message) {
    AppConfig::ban_time.append(banRecord(message));
    // Stopped but not removed: the room stays a child with roomExit set, which is the state in
    // which reload starts it again.
    stopRoom();
    goTo(views::START, MOVE_D);
}

void RoomHost::reload() {
    panelView->getBalance();
    if (hasChild(room) && roomExit)
        startRoom();
    else
        startSounds();
}

// A loaded room is only asked to close; leaving the screen waits for the message it sends in
// answer.
void RoomHost::goBack() {
    if (refused_)
        goTo(views::ROOM_LIST, MOVE_D);
    else if (hasChild(room))
        room->closeRoom();
}

void RoomHost::buyService(const QString& service, const Value& data) {
    if (hasChild(room))
        room->buyService(service, data);
}

void RoomHost::stopSounds() {
    if (hasChild(room))
        room->stopSounds();
}

void RoomHost::startSounds() {
    if (hasChild(room))
        room->startSounds();
}

void RoomHost::onGameEvent(Event& event) {
    // The cast gives null for other event classes, and those events are ignored.
    if (const auto* common = dynamic_cast<CEvent*>(&event))
        onMessage(common->message["type"].toText(), common->message);
}

void RoomHost::onMessage(const QString& type, const Value& message) {
    if (type == AppEvents::GAME_EVENT_CHECK_BALANCE) {
        checkBalance();
    } else if (type == AppEvents::GAME_EVENT_ADD_BALANCE) {
        goTo(views::SHOP, MOVE_L);
    } else if (type == AppEvents::GAME_EVENT_SHOW_ORDER_VIP) {
        vipdata = message;
        goTo(views::VIP, MOVE_L, message);
    } else if (type == AppEvents::GAME_EVENT_SHOW_BANNED) {
        exitLogin(message);
    }
}

void RoomHost::checkBalance() {
    authApi->checkBalance(Value::record({{"userid", AppConfig::site_session_id}}));
}

void RoomHost::onBalanceReply(const QString& text) {
    const ApiReply reply(text);
    // A reply without an error record is dropped unlogged, and the balance shown stays as it was.
    if (!reply["error"].isRecord())
        return;
    if (reply.code() != ApiReply::SUCCESS)
        return MLogger::log(this, textOfCode(AppConfig::LOGIN_INFO, reply.code()));

    panelView->setBalance(reply["balance"].toText());
    if (hasChild(room))
        room->setBalance(AppConfig::balance);
}

void RoomHost::onBalanceFailure(const QString& description) {
    MLogger::log(this, "Error: " + description);
}

}  // namespace screens
