/*
 * Walks through a chain of callbacks before it shows its tiles: `loadGameInfo`, then the write-off
 * check, then `checkPrivateRoom`, which ends in `addBoard` or in the private room. A failed load
 * ends the chain with the offline alert and no tiles. The user can leave at any step, so `destroy`
 * must cope with an offer or a board that was not made yet.
 */
#include "screens/lobby/room_type_view.h"

#include "core/config/config_loader.h"
#include "platform/device/device.h"
#include "screens/base/chosen_room.h"
#include "screens/base/shortcuts.h"
#include "screens/lobby/room_type_board.h"
#include "screens/lobby/write_off_offer.h"

namespace screens {
namespace {

[[maybe_unused]] const bool registered = Navigation::add<RoomTypeView>();

/// How far the board stands above the middle of the space under the panel.
constexpr int BOARD_LIFT = 25;

}  // namespace

void RoomTypeView::init() {
    AppConfig::inTypeRoom = true;
    LobbyView::init();
    addPanelView(trans(LangObjNew::and_panel_exitbtn), VIEW_NAME);
    loadGameInfo();
}

void RoomTypeView::reload() {
    // `openRoomList` lowered the flag on the way out, so it is raised again; nothing is loaded
    // anew.
    AppConfig::inTypeRoom = true;
}

void RoomTypeView::goBack() {
    panelView->exitHandler();
}

void RoomTypeView::destroy() {
    LobbyView::destroy();
    ConfigLoader::dispatcher.off(this);
    if (offer_)
        offer_->dispose();
    if (board_) {
        board_->kiss_btn->off(this);
        board_->selvarin_btn->off(this);
    }
}

void RoomTypeView::openStorePage() {
    Device::openInBrowser(AppConfig::android_link);
}

void RoomTypeView::loadGameInfo() {
    ConfigLoader::dispatcher.on(Event::COMPLETE, this, &RoomTypeView::onGameInfoLoaded);
    ConfigLoader::dispatcher.on(Event::IO_ERROR, this, &RoomTypeView::onGameInfoFailed);
    ConfigLoader::init(AppConfig::gifts_link);
}

void RoomTypeView::onGameInfoLoaded() {
    ConfigLoader::dispatcher.off(this);
    // The first callback carries the chain on. The second runs later, if at all, once a purchase
    // has gone through, and brings the panel's balance up to date.
    offer_ = make<WriteOffOffer>(Callback<>{this, &RoomTypeView::checkPrivateRoom},
                                 Callback<>{this, &RoomTypeView::refreshBalance});
    offer_->check();
}

void RoomTypeView::onGameInfoFailed() {
    ConfigLoader::dispatcher.off(this);
    alertOffline();
}

void RoomTypeView::refreshBalance() {
    panelView->getBalance();
}

void RoomTypeView::checkPrivateRoom() {
    // The question needs both ids: with either one at 0 the tiles appear at once.
    if (AppConfig::private_room_id == 0 || AppConfig::from_room == 0)
        return addBoard();
    tirrasol::facade->showConfirm(trans(LangObjNew::private_confirm),
                                  {this, &RoomTypeView::onPrivateRoomAnswer}, trans(LangObjNew::yes),
                                  trans(LangObjNew::no));
}

void RoomTypeView::onPrivateRoomAnswer(bool accepted) {
    // A private room borrows the media server of a listed room, so without one it cannot be entered.
    const QList<Value> rooms = ConfigLoader::selvarinRoomList.items();
    if (!accepted || rooms.isEmpty()) {
        // Both are cleared, so the next visit does not ask about the same room again.
        AppConfig::private_room_id = 0;
        AppConfig::from_room = 0;
        return addBoard();
    }
    AppConfig::from_room = AppConfig::room_number;
    useMediaServerOf(rooms.first());
    goTo(views::PRIVATE, MOVE_T);
}

void RoomTypeView::addBoard() {
    board_ = add<RoomTypeBoard>("board", currentFont);
    // The tiles are used right after `add`, so the board's `init` must have made them by then.
    board_->kiss_btn->on(PointerEvent::CLICK, this, &RoomTypeView::onKissTap);
    board_->selvarin_btn->on(PointerEvent::CLICK, this, &RoomTypeView::onSelvarinTap);

    board_->setScale(AppConfig::scaleFactor);
    const double panelHeight = panelView->height();
    // Measured after scaling. With a screen 800 high, a panel of 100, a board of 500 and a scale
    // of 1, 100 is spare above, and the board stands at 100 + 100 - 25 = 175.
    const int spareAbove = toInt32((AppConfig::appHeight - panelHeight - board_->height()) / 2);
    board_->setPosition(toInt32((AppConfig::appWidth - board_->width()) / 2),
                        toInt32(panelHeight + spareAbove - BOARD_LIFT * AppConfig::scaleFactor));
}

void RoomTypeView::onKissTap() {
    // The kind of rooms is settled before navigation, so the list screen finds it in place.
    chooseKissRooms();
    openRoomList();
}

void RoomTypeView::onSelvarinTap() {
    choosePhotoKissRooms();
    openRoomList();
}

void RoomTypeView::openRoomList() {
    AppConfig::inTypeRoom = false;
    goTo(views::ROOM_LIST, MOVE_T);
}

}  // namespace screens
