#include "screens/search/who_where_card.h"

#include "i18n/lang_obj_new.h"
#include "platform/symbols/library.h"
#include "platform/text/html.h"

namespace screens {
namespace {

/// Design pixels.
constexpr int TEXT_SIZE = 12;
constexpr int LABELS_TOP = 3, LABELS_GAP = 1;
/// The lock starts this far above the nick's bottom edge, so that only the nick stays readable.
constexpr int LOCK_OVER_NICK = 8;
/// The background is this much higher than a row of tiles.
constexpr int TALLER = 4;
constexpr Rgb TEXT_COLOR = 0x4C2210;

/// A bold caption and a value that is shown as it is written.
QString detailLine(const QString& caption, const QString& value) {
    return "<b>" + trans(caption) + ": </b>" + escapeHtml(value);
}

}  // namespace

void WhoWhereCard::init() {
    setPointerEnabled(false);
    setPointerChildren(false);
    whiteBg = Library::create("spy_white_bg");
    whiteBg->setName("whiteBg");
    whiteBg->setPointerEnabled(false);
    whiteBg->setHeight(rowStep_ + TALLER);
    addChild(whiteBg);
    showLabels();
    if (locked_)
        addLocks();
}

void WhoWhereCard::showLabels() {
    lblNickName = add<UILabel>("lblNickName", NO_NAME, TEXT_COLOR, TEXT_SIZE, DEVICE_FONT, true);
    const auto addLine = [this](const QString& name) {
        return add<UILabel>(name, "", TEXT_COLOR, TEXT_SIZE, DEVICE_FONT, false, false, /*html=*/true);
    };
    lblLocation = addLine("lblLocation");
    lblAge = addLine("lblAge");
    lblGender = addLine("lblGender");
    lblRoom = addLine("lblRoom");
    stackLabels();
}

void WhoWhereCard::addLocks() {
    const double top = lblNickName->y() + lblNickName->height() - LOCK_OVER_NICK;
    lock_right = Library::create("right_lock");
    lock_left = Library::create("left_lock");
    for (const auto& [lock, name] :
         {std::pair{lock_right, "lock_right"}, std::pair{lock_left, "lock_left"}}) {
        lock->setName(name);
        lock->setVisible(false);
        lock->setY(top);
        addChild(lock);
    }
    lock_right->setX(columnStep_ + MARGIN);
}

void WhoWhereCard::showPlayer(const Value& user) {
    // An empty name is nobody's name: it must not leave the previous player's on the card.
    lblNickName->setText(nickOf(user));
    lblLocation->setHtmlText(detailLine(LangObjNew::and_regform_citylabel, user["city"].toText()));
    lblAge->setHtmlText(detailLine(LangObjNew::Age, user["age"].toText()));
    const bool female = user["sex"].toText() == "female";
    lblGender->setHtmlText(detailLine(
        LangObjNew::gender, trans(female ? LangObjNew::and_whowhere_female : LangObjNew::and_whowhere_male)));
    lblRoom->setHtmlText(detailLine(LangObjNew::now_playing, user["room_name"].toText()));
    stackLabels();
}

void WhoWhereCard::stackLabels() {
    double y = LABELS_TOP;
    for (const auto& label : labels()) {
        label->setY(y);
        y += label->height() + LABELS_GAP;
    }
}

void WhoWhereCard::placeBeside(const Node& tile, double pageRight) {
    double details = 0;
    for (const auto& label : labels())
        details = std::max(details, label->width());
    const double width = (locked_ ? lock_right->width() : details) + MARGIN + columnStep_;
    whiteBg->setWidth(width + MARGIN);

    const bool leftward = tile.x() - MARGIN + whiteBg->width() > pageRight;
    // Either way the tile keeps the margin to the background's edge above it and beside it.
    setPosition(leftward ? tile.x() + tile.width() - width : tile.x() - MARGIN, tile.y() - MARGIN);
    for (const auto& label : labels()) {
        label->setX(leftward ? whiteBg->width() - columnStep_ - label->width() - MARGIN
                             : columnStep_ + MARGIN);
    }
    if (locked_) {
        lock_left->setX(whiteBg->width() - columnStep_ - lock_left->width() - MARGIN);
        lock_left->setVisible(leftward);
        lock_right->setVisible(!leftward);
    }
}

}  // namespace screens
