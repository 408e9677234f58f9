/*
 * Builds a room from its parameters, scaled to the screen, then asks for a check of the session
 * and for the list of players, whose replies come later. The players' reply seats the guests and
 * lets the subclass extend the menu. What the client should do goes out through send() as one
 * event type. initParams() first takes down what an earlier call built. A VIP purchase may end
 * after the user has left, so its outcome has a way around the events.
 */
#include "common/room.h"

#include <QFileInfo>

#include "account/api/auth_api_tirrasol.h"
#include "account/players/player_search.h"
#include "account/vip/vip_replies.h"
#include "common/caption.h"
#include "core/cache/cached_module.h"
#include "core/cache/list_file_cache.h"
#include "core/config/app_common_config_new.h"
#include "core/session/session_reply.h"
#include "platform/symbols/library.h"
#include "screens/base/app_events.h"
#include "screens/base/shortcuts.h"
#include "ui/buttons/ui_button.h"

namespace rooms {
namespace {

// In design pixels.
constexpr double WIDTH = 800, LEAST_HEIGHT = 330;
constexpr QRectF TITLE{12, 6, 250, 26}, BALANCE{12, 30, 104, 20};
constexpr double MENU_X = 632;
constexpr int BUTTON_WIDTH = 156, BUTTON_HEIGHT = 42, BUTTON_STEP = 52, BUTTON_FONT_SIZE = 15, MENU_ROWS = 4;

void loadArtwork(const QString& cachedURL, const QString& fileName) {
    if (const auto module = openCachedModule(cachedURL, ModuleKind::Artwork, QFileInfo(fileName).baseName()))
        Library::add(module->files());
}

}  // namespace

void Room::initParams(const Value& params) {
    destroyRoom();
    params_ = params;
    loadArtwork(ListFileCache::cachedURL.value("bottle"), AppConfig::BOTTLE_NAME);
    loadArtwork(params["smiles_url"].toText(), AppConfig::SMILES_NAME);
    build();
    checkSession();
    playerSearch_ = Http::fetch(playerSearchRequest(), {this, &Room::onPlayers});
}

void Room::build() {
    const double screenWidth = params_["appWidth"].toNumber();
    const double screenHeight = params_["appGameHeight"].toNumber();
    // The smaller ratio keeps 800 by 330 design pixels inside the screen; spare height goes to the
    // scene, and spare width is split between the sides. A screen of 1000 by 330 gives scale 1,
    // height 330 and x = 100; one of 1600 by 900 gives scale 2, height 450 and x = 0.
    const double scale = std::min(screenWidth / WIDTH, screenHeight / LEAST_HEIGHT);
    const double height = screenHeight / scale;
    const auto scene = add<Container>("scene");
    scene->setScale(scale);
    scene->setX(std::round((screenWidth - WIDTH * scale) / 2));

    addCaption(*scene, "room_title", TITLE, {.size = 18, .color = WHITE, .bold = true})->setText(title());
    balanceCaption_ = addCaption(*scene, "room_balance", BALANCE, {.size = 13, .color = GOLD, .bold = true});
    // destroyRoom() keeps the balance, so a room built again shows the last one at once.
    showBalance();

    table_ = scene->add<Table>("table", setting_, height);
    table_->setPosition(setting_.centreX, std::round(height / 2));
    // The photo that the user chose before the room, else the drawn avatar of the user's snapshot.
    table_->seatUser(params_["name"].toText(),
                     {params_["selvarin_avatar"].toText(), snapshotUrl(QString::number(AppConfig::user_id))});

    menu_ = scene->add<Container>("menu");
    // Centred as if all four rows were there, so the menu stays put when extendMenu() adds to it:
    // 3 * 52 + 42 = 198, which at height 330 leaves y = 66.
    menu_->setPosition(MENU_X, std::round((height - (MENU_ROWS - 1) * BUTTON_STEP - BUTTON_HEIGHT) / 2));
    addButton("add_balance_btn", trans(LangObjNew::add_balance),
              {this, [this] { send(AppEvents::GAME_EVENT_ADD_BALANCE); }});
    addButton("order_vip_btn", trans(LangObjNew::vip_wanna_vip),
              {this, [this] { send(AppEvents::GAME_EVENT_SHOW_ORDER_VIP); }});
}

// The row is the number of buttons already there, so the order of calls is the order on screen:
// the third button gets y = 2 * 52 = 104. build() must have made menu_ before.
void Room::addButton(const QString& name, const QString& label, Callback<> action) {
    const int row = menu_->childCount();
    UIButtonOptions style(roomFont(), INK, BUTTON_FONT_SIZE);
    style.bold = true;
    const auto button = menu_->add<UIButton>(name, "yellowbutton_yellowborder_mc", label, shared(style));
    button->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    button->setY(row * BUTTON_STEP);
    button->on(PointerEvent::CLICK, this, std::move(action));
}

// The sounds stop first, since that needs table_. The search is cancelled before the pointers are
// cleared, because onPlayers() uses table_ and menu_ without a check. With the pointers null,
// setBalance() only stores its number and startSounds() does nothing until the next build.
void Room::destroyRoom() {
    stopSounds();
    playerSearch_.cancel();
    if (sessionCheck_)
        std::exchange(sessionCheck_, nullptr)->off(this);
    table_ = nullptr;
    menu_ = nullptr;
    balanceCaption_ = nullptr;
    removeChildren();
}

void Room::stopSounds() {
    if (table_)
        table_->pause();
}

void Room::startSounds() {
    if (table_)
        table_->resume();
}

void Room::setBalance(double balance) {
    balance_ = balance;
    showBalance();
}

void Room::showBalance() {
    if (balanceCaption_ && balance_)
        balanceCaption_->setText(trans(LangObjNew::and_your_balance) + ": " + Value(*balance_).toText());
}

void Room::send(const QString& type, Value message) {
    message.set("type", type);
    dispatch(CEvent(AppEvents::GAME_EVENT, message));
}

void Room::checkSession() {
    sessionCheck_ = make<AuthManager>();
    // The listener is in place before the check starts, so that even an immediate answer is heard.
    sessionCheck_->on(AuthManager::GET_AUTH, this, &Room::onSessionChecked);
    sessionCheck_->checkData(Value::record({{"login", params_["login"]},
                                            {"site_session_id", params_["site_session_id"]},
                                            {"affiliat", params_["site_type"]},
                                            {"lng", params_["lang"]}}));
}

// Only a ban is acted on; after other failures the room stays open.
void Room::onSessionChecked(CEvent& event) {
    const Value& reply = event.message;
    if (SessionReply::passed(reply) || reply["error_code"].toText() != "BANNED")
        return;
    // Without an entry in "ban_time" the time is taken from the reply's own "time" field.
    const Value ban = reply["ban_time"].at(0);
    send(AppEvents::GAME_EVENT_SHOW_BANNED,
         Value::record(
             {{"time", ban.isPresent() ? ban["banned_time"] : reply["time"]}, {"text", ban["banned_mes"]}}));
}

// An unreadable list counts as empty: the menu is still completed, and the alert comes only when
// the request itself failed.
void Room::onPlayers(const HttpResponse& reply) {
    QList<Value> players = playersOf(reply.body).value_or(QList<Value>());
    players.removeIf([](const Value& player) { return player["id"].toInt64() == AppConfig::user_id; });
    table_->seatGuests(guestsAmong(players));
    extendMenu();
    if (!reply.ok())
        tell(trans(LangObjNew::and_errorconnection));
}

// Services other than "vip" are ignored. The room must be owned by a shared pointer, on which
// shared_from_this() relies.
void Room::buyService(const QString& service, const Value& data) {
    if (service != "vip")
        return;
    // The purchase holds the room, so that it counts even when the user leaves before the reply.
    const auto room = std::static_pointer_cast<Room>(shared_from_this());
    const AuthAPITirrasol::Report onReply{this, [room](const QString& text) { room->onPurchaseReply(text); }};
    const AuthAPITirrasol::Report onFailure{this,
                                            [room] { room->tell(trans(LangObjNew::and_errorconnection)); }};
    make<AuthAPITirrasol>(onReply, onFailure)->callBuyVip(data);
}

void Room::onPurchaseReply(const QString& text) {
    const auto purchase = VipPurchase::read(text);
    if (!purchase)
        return tell(trans(LangObjNew::and_api_servererror));
    // A gift is sold as the buyer's own status is, except that the status goes to somebody else.
    const bool sold = purchase->result && purchase->status == 1;
    if (!sold) {
        if (purchase->result)
            send(AppEvents::GAME_EVENT_CHECK_BALANCE);
        return tell(trans(LangObjNew::private_dialog_not_enough_money));
    }
    if (purchase->isGranted())
        grantVip(purchase->expire);
    send(AppEvents::GAME_EVENT_CHECK_BALANCE);
    tell(trans(LangObjNew::buy_service_yes));
}

// Both ways carry the seconds left, even under the name "end_time". With nobody listening the
// events would be lost, so the status is then written directly.
void Room::grantVip(int seconds) {
    if (isHeard()) {
        send(AppEvents::GAME_EVENT_SET_VIP);
        send(AppEvents::GAME_EVENT_VIP_OWNED, Value::record({{"end_time", seconds}}));
    } else {
        AppCommonConfigNew::isVip = 1;
        AppCommonConfigNew::setVipSecondsLeft(seconds);
    }
}

void Room::tell(const QString& text) {
    if (isHeard())
        send(AppEvents::GAME_EVENT_SHOW_ALERT, Value::record({{"message", text}}));
    else
        alert(text);
}

}  // namespace rooms
