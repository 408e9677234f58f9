/*
 * Lays out a caption above an amount with its currency, between two delimiters and over an
 * invisible area for taps. All parts are made first, since the arranging steps measure them.
 * Heights are settled once, while the horizontal layout runs again whenever the amount changes.
 */
#include "screens/base/balance_block.h"

#include "i18n/lang_obj_new.h"
#include "screens/base/panel_parts.h"
#include "ui/base/half.h"
#include "ui/base/ui_container.h"

namespace screens {
namespace {

constexpr int TEXT_SIZE = 18;
/// Draws the two lines together, since each label brings a gutter of its own.
constexpr int LINE_OVERLAP = -6;
constexpr int CAPTION_DROP = 2;
constexpr int SIDE_MARGIN = 16;
constexpr int CURRENCY_GAP = 2;

}  // namespace

void BalanceBlock::init() {
    leftDelimiter_ = panel::addDelimiter(*this);
    caption_ = panel::addLabel(*this, "caption", trans(LangObjNew::and_your_balance), TEXT_SIZE);
    amount_ = panel::addLabel(*this, "balance", Value(AppConfig::balance).toText(), TEXT_SIZE);
    currency_ = panel::addLabel(*this, "currency", trans(LangObjNew::currency_name), TEXT_SIZE);
    rightDelimiter_ = panel::addDelimiter(*this);
    addTapArea();
    arrangeVertically();
    arrangeHorizontally();
}

void BalanceBlock::addTapArea() {
    tapArea_ = make<UIContainer>("yellowbg_redborder_mc");
    tapArea_->setName(TAP_AREA);
    // Fully transparent: the area is there for the pointer and not for the eye. It goes in at
    // index 0, beneath the texts.
    tapArea_->setAlpha(0);
    tapArea_->setCursor(Cursor::Hand);
    tapArea_->setPointerChildren(false);
    tapArea_->setHeight(leftDelimiter_->height());
    addChildAt(tapArea_, 0);
}

void BalanceBlock::setAmount(const QString& text) {
    amount_->setText(text);
    // A new amount changes the width of its line, so everything placed by that width moves too.
    arrangeHorizontally();
}

void BalanceBlock::arrangeVertically() {
    const double textHeight = caption_->height() + amount_->height() + LINE_OVERLAP;
    const double blockHeight = std::max(leftDelimiter_->height(), textHeight);
    // With labels 27 high and delimiters 60, the text takes 27 + 27 - 6 = 48. The caption lands at
    // 6 - 6 + 2 = 2 and the amount at 2 + 27 - 6 = 23.
    caption_->setY(half(blockHeight - textHeight) + LINE_OVERLAP + CAPTION_DROP);
    amount_->setY(caption_->y() + caption_->height() + LINE_OVERLAP);
    currency_->setY(amount_->y());
}

void BalanceBlock::arrangeHorizontally() {
    const double sumWidth = amount_->width() + CURRENCY_GAP + currency_->width();
    // The wider line decides. With delimiters 2 wide, a caption of 100 and a sum of 82, the block
    // is 2 * (2 + 16) + 100 = 136, and the amount starts at 27.
    const double blockWidth =
        2 * (leftDelimiter_->width() + SIDE_MARGIN) + std::max(sumWidth, caption_->width());
    caption_->setX(half(blockWidth - caption_->width()));
    amount_->setX(half(blockWidth - sumWidth));
    currency_->setX(amount_->x() + amount_->width() + CURRENCY_GAP);
    rightDelimiter_->setX(blockWidth - rightDelimiter_->width());
    tapArea_->setWidth(rightDelimiter_->x());
}

}  // namespace screens
