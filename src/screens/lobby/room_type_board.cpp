/*
 * Builds the logo, the total counter and two tiles with a counter under each, then places them
 * from one another's measured sizes. The order in `init` matters: the tiles stand right of the
 * logo and below the total counter, and the small counters are centred under tiles that already
 * have their final place. All lettering comes from `lettering`, so the font given to the
 * constructor governs the whole board.
 */
#include "screens/lobby/room_type_board.h"

#include "core/config/config_loader.h"
#include "screens/base/shortcuts.h"
#include "ui/status/ui_logo.h"
#include "ui/status/ui_online_status.h"
#include "ui/utils/d.h"

namespace screens {
namespace {

struct RoomTypeView_layout {
    static constexpr int BUTTON_WIDTH = 162;
    static constexpr int BUTTON_HEIGHT = 162;
    /// Between the tiles, before it grows with the screen.
    static constexpr int BUTTONS_GAP = 34;
    /// Between a tile and its counter.
    static constexpr int STATUS_GAP = 10;
    static constexpr int LOGO_GAP = 20;
    static constexpr int TOTAL_TOP = 24;
    static constexpr int TOTAL_GAP = 30;
};
using Layout = RoomTypeView_layout;

constexpr Rgb WHITE = 0xFFFFFF;
/// Between the lines of a tile's title: tight for letters, looser for Chinese characters, which fill their
/// line, and for capitals that carry a mark, which would reach into the line above, such as the dots of an Ü.
constexpr int TITLE_LEADING = -10;
constexpr int CHINESE_TITLE_LEADING = 5;
constexpr int MARKED_TITLE_LEADING = -4;

// A capital such as Ü splits canonically into U and its dots, so it counts. A plain U does not
// split, and a lowercase ü is no capital. Ø has no canonical split either, so it does not count.
bool hasMarkedCapital(const QString& text) {
    return std::ranges::any_of(
        text, [](QChar c) { return c.isUpper() && c.decompositionTag() == QChar::Canonical; });
}

/// The message tables spell a title's line break as a backslash and an "n".
QString withLineBreak(QString title) {
    // Two characters become one real line break. Just the first occurrence is replaced, and a
    // title without one comes back unchanged.
    if (const auto at = title.indexOf("\\n"); at >= 0)
        title.replace(at, 2, "\n");
    return title;
}

}  // namespace

void RoomTypeBoard::init() {
    const auto logo = addLogo();
    const auto total = addTotalCounter();
    kiss_btn = addTile("kiss_btn", "kissroom_ico", trans(LangObjNew::and_html_kiss_room), "video-chat");
    selvarin_btn =
        addTile("selvarin_btn", "selvarinroom_ico", trans(LangObjNew::and_html_selvarin_room), "photo-chat");

    const int gap = scaled(Layout::BUTTONS_GAP);
    kiss_btn->setX(toInt32(logo->width() + Layout::LOGO_GAP));
    selvarin_btn->setX(kiss_btn->x() + Layout::BUTTON_WIDTH + gap);
    const double totalSpan = 2 * Layout::BUTTON_WIDTH + gap * AppConfig::scaleFactor;
    total->setPosition(kiss_btn->x() + toInt32((totalSpan - total->width()) / 2), Layout::TOTAL_TOP);
    // Both tiles share one top edge, 30 under the total counter. If that counter is 40 high, the
    // edge is at 24 + 40 + 30 = 94.
    D::setY({kiss_btn, selvarin_btn}, toInt32(total->y() + total->height() + Layout::TOTAL_GAP));

    addCounterUnder(kiss_btn, "kiss_status", ConfigLoader::kiss_gamem, ConfigLoader::kiss_gamew);
    addCounterUnder(selvarin_btn, "selvarin_status", ConfigLoader::selvarin_gamem,
                    ConfigLoader::selvarin_gamew);
}

Ptr<Node> RoomTypeBoard::addLogo() {
    const auto style = lettering(30);
    style->italic = true;
    style->labelPosition = UIButtonOptions::LEFT_POS;
    const auto logo = add<UILogo>("logo", trans(LangObjNew::and_game_video_chat), style);
    logo->setScale(0.75);
    return logo;
}

Ptr<UITypeRoomButton> RoomTypeBoard::addTile(const QString& name, const QString& icon, const QString& title,
                                             const QString& sublabel) {
    const auto titleStyle = lettering(28);
    // The language is tested first, so a Chinese title gets 5 whatever letters it holds. The title
    // still has its spelled-out break here, which does no harm, as a backslash and a small n are
    // not capitals.
    titleStyle->lineHeight = AppConfig::lang == "cn"   ? CHINESE_TITLE_LEADING
                             : hasMarkedCapital(title) ? MARKED_TITLE_LEADING
                                                       : TITLE_LEADING;
    const auto sublabelStyle = lettering(12);
    // Overrides the choice made in `lettering`: the sublabel asks for the embedded font even when
    // the titles use the device font.
    sublabelStyle->embedFont = true;

    const auto tile =
        add<UITypeRoomButton>(name, icon, withLineBreak(title), sublabel, titleStyle, sublabelStyle);
    tile->setWidth(Layout::BUTTON_WIDTH);
    tile->setHeight(Layout::BUTTON_HEIGHT);
    return tile;
}

Ptr<Node> RoomTypeBoard::addTotalCounter() {
    const auto counter = add<UILabeledOnlineStatus>("total_status", "online", counterStyle());
    counter->setMan(ConfigLoader::gamem);
    counter->setWoman(ConfigLoader::gamew);
    counter->setScale(1.3);
    return counter;
}

void RoomTypeBoard::addCounterUnder(const Ptr<Node>& tile, const QString& name, uint men, uint women) {
    const auto counter = add<UIOnlineStatus>(name, counterStyle());
    counter->setMan(men);
    counter->setWoman(women);
    counter->setScale(0.6);
    // Scaled before it is measured, so the centring uses the final width: a counter 102 wide
    // starts (162 - 102) / 2 = 30 right of the tile's edge. Its top is 162 + 10 = 172 below the
    // tile's top.
    counter->setPosition(tile->x() + toInt32((Layout::BUTTON_WIDTH - counter->width()) / 2),
                         tile->y() + Layout::BUTTON_HEIGHT + Layout::STATUS_GAP);
}

// Makes a new object for each call, so a caller may change its italics, line height or gap without
// touching the other labels.
Ptr<UIButtonOptions> RoomTypeBoard::lettering(uint size) const {
    const bool embedded = font_ != DEVICE_FONT;
    return shared(UIButtonOptions(font_, WHITE, size, embedded, /*bold=*/true));
}

Ptr<UIButtonOptions> RoomTypeBoard::counterStyle() const {
    const auto style = lettering(18);
    style->gap = 60;
    return style;
}

}  // namespace screens
