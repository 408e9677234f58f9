#include "screens/search/player_search_view.h"

#include <cmath>

#include "core/config/app_common_config_new.h"
#include "core/log/logger.h"
#include "platform/symbols/library.h"
#include "screens/base/app_session.h"
#include "screens/base/shortcuts.h"
#include "screens/base/view_manager.h"
#include "screens/search/spy_item_render.h"
#include "ui/buttons/ui_icon_toggle_button.h"

namespace screens {
namespace {

/// Design pixels.
constexpr int TITLE_SIZE = 26, DESCRIPTION_SIZE = 18;
constexpr int ROW_GAP = 14;
constexpr QSize NICK_FIELD{200, 30}, SEARCH_BUTTON{120, 30};
constexpr int SEARCH_BUTTON_GAP = 6, TOGGLES_GAP = 14;
constexpr int SEARCH_TEXT_SIZE = 14;
constexpr int TOGGLE_HEIGHT = 36, TOGGLE_TEXT_SIZE = 11, TOGGLE_OFFSET = 2, TOGGLE_PADDING = 8;
constexpr int EMPTY_LABEL_SIZE = 16;
constexpr int DOT_GAP = 3, DOTS_BELOW = 10;
constexpr int BAR_GAP = 18, BAR_PADDING = 8, BAR_SHORTER = 5;
constexpr QSize ACTION_BUTTON{280, 40};
constexpr int ACTION_TEXT_SIZE = 20, DETAIL_SIZE = 13;
/// What stays free above and below the content when it has to be made smaller to fit under the panel.
constexpr int EDGE = 4;

constexpr Rgb TITLE_COLOR = 0xFFF994;
constexpr Rgb TEXT_COLOR = 0xFFFFFF;
constexpr Rgb CAPTION_COLOR = 0x18180C;

struct Gender {
    const char* name;
    const QString* label;
    const char* value;
    const char* icon;
};
const Gender GENDERS[] = {{"boys_tbtn", &LangObjNew::boys_only, "1", "mars_ico"},
                          {"girls_tbtn", &LangObjNew::girls_only, "2", "venus_ico"},
                          {"all_tbtn", &LangObjNew::all_players, "0", "mars_and_venus_ico"}};
/// "All players" is on at the start.
constexpr uint32_t ALL_GENDERS = 3;

Ptr<UILabel> makeLabel(const QString& text, Rgb color, int size) {
    return make<UILabel>(text, color, size, DEVICE_FONT);
}

/// The height of two rows of tiles with the page dots below, whether or not there are tiles yet.
double tilesHeight() {
    const double tile = Library::create(SpyItemRender::FACE)->height();
    const double dot = Library::create("tab_point_mc")->height();
    return PlayerSearchView::TILE_ROWS * (tile + PlayerSearchView::TILE_GAP) - PlayerSearchView::TILE_GAP +
           2 + DOTS_BELOW + dot;
}

}  // namespace

void PlayerSearchView::init() {
    LobbyView::init();
    addPanelView(trans(*look_.title), className());
    initData();
}

void PlayerSearchView::destroy() {
    LobbyView::destroy();
    released_ = true;
    for (HttpCall& call : searches_)
        call.cancel();
    searches_.clear();
    timeout.stop();
    if (listUsers) {
        listUsers->off(this);
        listUsers->clearItems();
    }
    for (const Ptr<Node>& control : std::initializer_list<Ptr<Node>>{inputSearchByNick, searchButton_,
                                                                     toggleGenderUsers, buttonActivateVip}) {
        if (control)
            control->off(this);
    }
}

QString PlayerSearchView::directionTo(const QString& name) const {
    return name == views::WHO_WHERE ? MOVE_L : MOVE_R;
}

void PlayerSearchView::initData(int gender, const QString& nick) {
    send({.gender = gender, .nick = nick, .localized = look_.localized});
}

void PlayerSearchView::send(const PlayerFilter& filter) {
    if (released_)
        return;
    filter_ = filter;
    searches_.removeIf([](const HttpCall& call) { return !call.isRunning(); });
    searches_.append(
        Http::fetch(playerSearchRequest(filter),
                    {this, [this, filter](const HttpResponse& reply) { onCompleteHandler(reply, filter); }}));
}

void PlayerSearchView::onCompleteHandler(const HttpResponse& response, const PlayerFilter& filter) {
    if (released_)
        return;
    // The status does not count: whatever body came is the reply. Without one the cycle ends here.
    if (!response.complete)
        return Logger::ttrace("Player search failed: " + response.error);
    onReplyArrived();
    const std::optional<QList<Value>> players = playersOf(response.body);
    if (!players) {
        Logger::ttrace("Player search reply is no JSON");
        return onUnreadableReply();
    }
    users_ = *players;
    Logger::ttrace("Player search reply: " + QString::number(users_.size()) + " players");
    try {
        built_ ? showUsers() : initGui();
    } catch (const std::exception& error) {
        Logger::ttrace(QString("Player search reply could not be shown: ") + error.what());
        return onUnreadableReply();
    }
    // Replaces the refresh that an earlier reply armed.
    timeout.once(REFRESH_DELAY, {this, [this, filter] { send(filter); }});
}

void PlayerSearchView::showUsers() {
    // The first page comes back before the players get their tiles, so that only it and the next have any.
    listUsers->clearItems();
    carouselUsers->updateCarousel();
    listUsers->setItems(users_);
    carouselUsers->updateCarousel();
    showEmptyLabel(users_.isEmpty());
}

void PlayerSearchView::showEmptyLabel(bool empty) {
    titleNoUsers->setVisible(empty);
    carouselUsers->setVisible(!empty);
}

bool PlayerSearchView::isVip() {
    return AppCommonConfigNew::isVip != 0;
}

void PlayerSearchView::initGui() {
    built_ = true;
    container = make<Container>();
    container->setName("container");
    // Under the panel, whatever it overlaps.
    addChildAt(container, indexOf(panelView));

    addTitle();
    const double rowTop = container->bounds().bottom() + ROW_GAP;
    addSearchRow(rowTop);
    const double middleTop = rowTop + TOGGLE_HEIGHT + ROW_GAP;
    addBeside(middleTop);
    addCarousel(middleTop);

    const QSizeF beside = besideSize();
    const double tilesX = beside.width() + tilesGap();
    const double width = users_.isEmpty() ? EMPTY_WIDTH : tilesX + carouselUsers->width();
    const double middle = std::max(beside.height(), tilesHeight());
    titleNoUsers->setPosition(beside.width() + emptyLabelGap(),
                              std::round(middleTop + (middle - titleNoUsers->height()) / 2));
    carouselUsers->setPosition(tilesX, middleTop);
    addVipBar(middleTop + middle + BAR_GAP, width);
    placeContainer();
}

void PlayerSearchView::addTitle() {
    const auto title = makeLabel(trans(*look_.title), TITLE_COLOR, TITLE_SIZE);
    title->setName("title");
    title->setBold(true);
    container->addChild(title);
    const auto description = makeLabel("- " + trans(*look_.description), TEXT_COLOR, DESCRIPTION_SIZE);
    description->setName("description");
    // On the title's baseline.
    description->setPosition(
        title->width() + SEARCH_BUTTON_GAP,
        title->firstLineMetrics().ascent - description->firstLineMetrics().ascent + title->y());
    container->addChild(description);
}

void PlayerSearchView::addSearchRow(double top) {
    const double fieldTop = top + (TOGGLE_HEIGHT - NICK_FIELD.height()) / 2.0;
    const auto fieldStyle = shared(UIInputOptions(DEVICE_FONT, TEXT_COLOR, SEARCH_TEXT_SIZE, false, false,
                                                  UIButtonOptions::LEFT_POS, false, 0xF7C9A8));
    inputSearchByNick = make<UIInputField>("spy_input_bg", trans(LangObjNew::nick_search), fieldStyle);
    inputSearchByNick->setName("inputSearchByNick");
    inputSearchByNick->setSize(NICK_FIELD.width(), NICK_FIELD.height());
    inputSearchByNick->setPosition(0, fieldTop);
    inputSearchByNick->on(KeyEvent::DOWN, this, &PlayerSearchView::onNickKey);
    container->addChild(inputSearchByNick);

    const auto buttonStyle =
        shared(UIButtonOptions(DEVICE_FONT, CAPTION_COLOR, SEARCH_TEXT_SIZE, false, true));
    searchButton_ = make<UIButton>("activate_button_bg", trans(LangObjNew::and_search), buttonStyle);
    searchButton_->setName("search_btn");
    searchButton_->setSize(SEARCH_BUTTON.width(), SEARCH_BUTTON.height());
    searchButton_->setPosition(NICK_FIELD.width() + SEARCH_BUTTON_GAP, fieldTop);
    searchButton_->setCursor(Cursor::Hand);
    searchButton_->on(PointerEvent::CLICK, this, &PlayerSearchView::onSearch);
    container->addChild(searchButton_);

    const auto toggleStyle = shared(UIIconToggleButtonOptions(DEVICE_FONT, TEXT_COLOR, CAPTION_COLOR,
                                                              UIIconToggleButton::LEFT, TOGGLE_TEXT_SIZE));
    toggleStyle->paddingWidth = TOGGLE_PADDING;
    UIToggleBar::Buttons toggles;
    for (const Gender& gender : GENDERS) {
        const auto toggle = make<UIIconToggleButton>("transparent_bg", trans(*gender.label).toLower(),
                                                     gender.value, gender.icon, toggleStyle);
        toggle->setName(gender.name);
        toggle->setHeight(TOGGLE_HEIGHT);
        toggles.push_back(toggle);
    }
    toggleGenderUsers = make<UIToggleBar>(std::move(toggles), ALL_GENDERS,
                                          Callback<>{this, &PlayerSearchView::onGenderChanged}, TOGGLE_OFFSET,
                                          "gender_delimiter");
    toggleGenderUsers->setName("toggleGenderUsers");
    toggleGenderUsers->setPosition(searchButton_->x() + SEARCH_BUTTON.width() + TOGGLES_GAP, top);
    container->addChild(toggleGenderUsers);
}

void PlayerSearchView::addCarousel(double top) {
    listUsers = make<UIHorizontalTileList>(TILE_ROWS, TILE_GAP);
    listUsers->setName("listUsers");
    listUsers->setItemRenderer(rendererClass<SpyItemRender>);
    listUsers->on(ListEvent::LIST_ITEM_SELECTED, this, &PlayerSearchView::onUserItemSelected);

    // Its scale is the container's, known once the content is laid out. It pages the list before the list
    // has players, so that however many there are, only the tiles of the first pages are made.
    carouselUsers = make<UIMobileCarousel>("tab_point_mc", look_.columns, look_.margin, DOT_GAP, DOTS_BELOW);
    carouselUsers->setName("carouselUsers");
    carouselUsers->setContainer(listUsers);
    carouselUsers->setY(top);
    container->addChild(carouselUsers);

    titleNoUsers = makeLabel(trans(LangObjNew::who_where_no_users), TEXT_COLOR, EMPTY_LABEL_SIZE);
    titleNoUsers->setName("titleNoUsers");
    container->addChild(titleNoUsers);
    showUsers();
}

void PlayerSearchView::addVipBar(double top, double width) {
    const auto bar = Library::create("activate_vip_bg");
    bar->setName("vipBar");
    bar->setSize(width - BAR_SHORTER, BAR_PADDING + ACTION_BUTTON.height() + BAR_PADDING);
    bar->setPosition(0, top);
    container->addChild(bar);

    const auto style = shared(UIButtonOptions(DEVICE_FONT, CAPTION_COLOR, ACTION_TEXT_SIZE, false, true));
    buttonActivateVip = make<UIButton>("activate_button_bg", trans(LangObjNew::vip_status_non_active), style);
    buttonActivateVip->setName("buttonActivateVip");
    buttonActivateVip->setSize(ACTION_BUTTON.width(), ACTION_BUTTON.height());
    buttonActivateVip->setPosition(bar->x() + bar->width() - BAR_PADDING - ACTION_BUTTON.width(),
                                   top + BAR_PADDING);
    buttonActivateVip->setCursor(Cursor::Hand);
    buttonActivateVip->on(PointerEvent::CLICK, this, &PlayerSearchView::onActionButton);
    // A VIP has nothing to activate, and nowhere to go before a choice.
    buttonActivateVip->setVisible(!isVip());
    container->addChild(buttonActivateVip);

    titleActivateVip = makeLabel({}, TEXT_COLOR, DETAIL_SIZE);
    titleActivateVip->setName("titleActivateVip");
    titleActivateVip->setMultiline(true);
    titleActivateVip->setX(BAR_PADDING);
    container->addChild(titleActivateVip);
    showDetail(trans(isVip() ? *look_.selectUser : *look_.activateVip));
}

void PlayerSearchView::showDetail(const QString& text) {
    titleActivateVip->setText(text);
    // Its box takes the height of the text at the fixed width.
    titleActivateVip->setWidth(look_.detailWidth);
    // Centred on the action button, however many lines it takes.
    titleActivateVip->setY(
        std::round(buttonActivateVip->y() + (ACTION_BUTTON.height() - titleActivateVip->height()) / 2));
}

QRectF PlayerSearchView::contentExtent() const {
    QRectF extent;
    for (const Ptr<Node>& child : container->children()) {
        if (child != carouselUsers) {
            extent |= child->transform().mapRect(child->bounds());
            continue;
        }
        // A long list has more dots than its page is wide; they may reach past the screen on either side.
        const QRectF carousel = child->transform().mapRect(child->bounds());
        extent |= QRectF(child->x(), carousel.top(), carouselUsers->width(), carousel.height());
    }
    return extent;
}

void PlayerSearchView::placeContainer() {
    const QRectF content = contentExtent();
    const double below = panelView->height();
    const double room = AppConfig::appHeight - below;
    // The preview and the tiles have sizes of their own; on a short screen the whole is made smaller.
    const double scale =
        std::min(AppConfig::scaleFactor, (room - 2 * EDGE * AppConfig::scaleFactor) / content.bottom());
    container->setScale(scale);
    // A swipe is measured on the stage, and the tiles must keep up with the finger.
    carouselUsers->setScaleFactor(scale);
    container->setPosition(std::round((AppConfig::appWidth - content.right() * scale) / 2),
                           std::round(below + (room - content.bottom() * scale) / 2));
}

void PlayerSearchView::onSearch() {
    initData(0, inputSearchByNick->label());
}

void PlayerSearchView::onNickKey(KeyEvent& event) {
    if (!inputSearchByNick->isEqual(event.target()))
        return;
    // The field's keys are its own.
    event.stopPropagation();
    if (event.isEnter())
        onSearch();
}

void PlayerSearchView::onGenderChanged() {
    initData(toggleGenderUsers->result().toInt(), {});
}

void PlayerSearchView::offerRoom() {
    buttonActivateVip->setLabel(trans(LangObjNew::go_to_room));
    buttonActivateVip->setVisible(true);
    leadsToRoom_ = true;
}

void PlayerSearchView::onActionButton() {
    leadsToRoom_ ? onClickMoveToGameHandler() : onActivateVipHandler();
}

void PlayerSearchView::onActivateVipHandler() {
    goTo(views::VIP, MOVE_L);
}

void PlayerSearchView::onClickMoveToGameHandler() {
    AppSession::room_id = int(room_id);
    AppConfig::from_room_number = searchRoom(room_id);
    AppConfig::PCKG_NAME = AppConfig::PCKG_NAME_ONDRAVA;
    AppConfig::setROOM_NUMBER_TYPE(1);
    AppConfig::ROOM_CATEGORY_TYPE = "video";
    destroy();
    AppConfig::inTypeRoom = false;
    // The user leaves the game for another room; a private room waits as it is.
    if (AppConfig::isInGame) {
        if (const Ptr<KeptView> game = ViewManager::find(views::GAME))
            game->destroyRoom();
    }
    goTo(views::ROOM_LIST, MOVE_T);
}

}  // namespace screens
