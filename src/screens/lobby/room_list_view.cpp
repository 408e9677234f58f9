/*
 * Loads the room data, builds the frame with its two lists, and takes a pick through the photo
 * dialog into the game. `loadRooms` listens on a dispatcher shared with other screens, and either
 * outcome, `showRooms` or `onLoadFailed`, stops listening. A failed load leaves the panel without
 * frame or lists.
 */
#include "screens/lobby/room_list_view.h"

#include "core/config/config_loader.h"
#include "core/fonts/font_decorator.h"
#include "photo/avatar_form.h"
#include "platform/symbols/library.h"
#include "screens/base/chosen_room.h"
#include "screens/base/shortcuts.h"
#include "screens/lobby/room_list_item_renderer.h"

namespace screens {
namespace {

// Exists for its initializer, which registers the screen; the variable itself is not read.
[[maybe_unused]] const bool registered = Navigation::add<RoomListView>();

constexpr int LIST_WIDTH = 296;
constexpr int LIST_HEIGHT = 222;
/// From the frame's origin to the near side of each list, and to the lists' middle.
constexpr int LIST_OFFSET_X = 25;
constexpr int LIST_OFFSET_Y = 10;
/// From the middle of the area under the panel to the frame's origin.
constexpr int FRAME_OFFSET_Y = 19;

// The name is the same translated word in each row, so the number is what tells rooms apart. The
// key `index` carries the room's id, not its position.
Value rowRecord(const Value& room) {
    return Value::record({{"index", room["room_id"]},
                          {"number", room["room_num"].toInt()},
                          {"name", trans(LangObjNew::and_room)},
                          {"mcount", room["users"]["1"].toInt()},
                          {"wcount", room["users"]["2"].toInt()}});
}

}  // namespace

void RoomListView::init() {
    LobbyView::init();
    addPanelView(trans(LangObjNew::and_back), VIEW_NAME);
    loadRooms();
}

void RoomListView::destroy() {
    LobbyView::destroy();
    // The dispatcher is static and outlives the screen, so a screen left during a load must drop
    // its handlers here.
    ConfigLoader::dispatcher.off(this);
}

void RoomListView::goBack() {
    if (!returnToRoom())
        goTo(views::ROOM_TYPE, MOVE_D);
}

void RoomListView::loadRooms() {
    // The handlers are in place before the load starts, so even an immediate answer is heard.
    ConfigLoader::dispatcher.on(Event::COMPLETE, this, &RoomListView::showRooms);
    ConfigLoader::dispatcher.on(Event::IO_ERROR, this, &RoomListView::onLoadFailed);
    ConfigLoader::init(AppConfig::gifts_link);
}

void RoomListView::onLoadFailed() {
    ConfigLoader::dispatcher.off(this);
    alertOffline();
}

void RoomListView::showRooms() {
    ConfigLoader::dispatcher.off(this);
    // These colours and the font are static and the rows read them, so they are set before any
    // list is filled.
    ScrollBar::scrollBarColor = 0xFFF994;
    RoomListItemRenderer::fontFamily = currentFont;
    RoomListItemRenderer::lineColor = 0xD9D9D9;

    const QPointF origin = addFrame();
    // Half the list height above the origin, then 10 down: 10 - 111 = -101 design pixels. The left
    // list starts at -(296 + 25) = -321 and so ends at -25; the right one starts at 25.
    const int top = scaled(LIST_OFFSET_Y - LIST_HEIGHT / 2.0);
    const auto left = addList("touchListLeft", origin + QPointF(-scaled(LIST_WIDTH + LIST_OFFSET_X), top));
    const auto right = addList("touchListRight", origin + QPointF(scaled(LIST_OFFSET_X), top));

    // Rounded up, so the left column takes the odd room: of 7 rooms, numbers 1 to 4 go left and 5
    // to 7 right. The room's number decides, not its place in the list.
    const int half = (ConfigLoader::totalRooms + 1) / 2;
    for (const Value& room : ConfigLoader::selvarinRoomList.items())
        (room["room_num"].toInt() <= half ? left : right)->addItem(rowRecord(room));
}

QPointF RoomListView::addFrame() {
    const auto frame = Library::create("roomlist_mc");
    frame->setName("frame");
    frame->setScale(AppConfig::scaleFactor);
    frame->setPosition(AppConfig::appWidth / 2.0,
                       toInt32((AppConfig::appHeight + panelView->height()) / 2) + scaled(FRAME_OFFSET_Y));
    addChild(frame);

    const auto title = frame->part<TextField>("chooseroom_lbl");
    FontDecorator::getInstance()->decorate(title, currentFont, 0, 0, /*isBold=*/true);
    title->setPointerEnabled(false);
    title->setText(trans(LangObjNew::and_roomlist_chooseroomtitle));
    return frame->position();
}

Ptr<UIList> RoomListView::addList(const QString& name, QPointF position) {
    const auto list = add<UIList>(name, LIST_WIDTH, LIST_HEIGHT);
    list->setItemRendererClass(rendererClass<RoomListItemRenderer>);
    list->create();
    list->setPosition(position.x(), position.y());
    list->setScale(AppConfig::scaleFactor);
    list->on(ListItemEvent::ITEM_SELECTED, this, &RoomListView::pickRoom);
    return list;
}

void RoomListView::pickRoom(const ListItemEvent& event) {
    // The row's index is the room id that `rowRecord` put there. When `chooseRoom` answers false,
    // the user stays on the list.
    if (chooseRoom(event.selectedItem->index()))
        openPhotoDialog();
}

void RoomListView::openPhotoDialog() {
    const auto form = make<AvatarForm>(trans(LangObjNew::and_cam_settings), AppConfig::ROOM_CATEGORY_TYPE,
                                       currentFont, Callback<>{this, &RoomListView::enterRoom});
    form->setScale(AppConfig::scaleFactor);
    // Held weakly, so a form that has already gone is simply skipped by `enterRoom`.
    avatarForm_ = form;
    tirrasol::facade->showPopup(form);
}

void RoomListView::enterRoom() {
    if (const auto form = avatarForm_.lock())
        form->closeForm();
    goTo(views::GAME, MOVE_T);
}

}  // namespace screens
