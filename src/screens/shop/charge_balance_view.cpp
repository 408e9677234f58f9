/*
 * Builds a slider with one stop per coin pack and hands the pack at the chosen stop to
 * `CoinBilling` when the buy button is clicked. A tap on the track and the release of a drag both
 * end in `snapTo`, which moves the tracker to a stop and from there sets `countindex_`. Tracker
 * positions and `step_` are in the slider's own unscaled units, so they are multiplied by the
 * scale factor wherever they become screen positions. The steps of `init` build on each other, and
 * `destroy` takes the listeners off again.
 */
#include "screens/shop/charge_balance_view.h"

#include <cmath>

#include "platform/display/stage.h"
#include "platform/symbols/library.h"
#include "screens/base/shortcuts.h"
#include "screens/shop/coin_billing.h"
#include "screens/shop/purchase_list_dialog.h"

namespace screens {
namespace {

// The factory form is needed to pass on `arrival.from`, which the constructor takes as a third
// argument.
[[maybe_unused]] const bool registered =
    Navigation::add(ChargeBalanceView::VIEW_NAME, [](const Arrival& arrival) -> Ptr<BaseView> {
        return make<ChargeBalanceView>(arrival.stageRef, arrival.direction, arrival.from);
    });

/// Design pixels.
constexpr int BUTTON_WIDTH = 150;
constexpr int BUTTON_HEIGHT = 40;
/// From the vertical centre line to the near edge of each button.
constexpr int BUTTONS_GAP = 20;
/// From the buttons' bottom edge to the screen's bottom.
constexpr int CHARGE_BUTTONS_Y = 40;
constexpr int BUTTON_FONT_SIZE = 14;
constexpr int DESCRIPTION_TOP = 70;
constexpr int LABELS_TOP = 50;
constexpr int SLIDER_SHIFT = 40;
constexpr int LABEL_SIZE = 20;
constexpr Rgb TEXT_COLOR = 0xFFFFFF;
constexpr Rgb CAPTION_COLOR = 0x000000;

/// The nearest stop, a position halfway between two taking the larger.
int nearestStop(double x, double step) {
    // With stops 50 apart, 74 gives floor(1.98) = 1 and 75 gives floor(2.0) = 2.
    return int(std::floor(x / step + 0.5));
}

}  // namespace

void ChargeBalanceView::init() {
    // Does nothing if an earlier visit started the service; the first start loads the inventory
    // once the service reports ready.
    CoinBilling::instance().createBillingService();
    // The scaled offsets and the pack list must be there before the slider, buttons and
    // description are laid out from them.
    initScale();
    chargeItems_ = chargeItems();
    LobbyView::init();
    addPanelView(trans(LangObjNew::and_chargeform_chargebalance), VIEW_NAME);
    // While this panel is on the stage, a credited purchase refreshes the balance through it;
    // afterwards `CoinBilling` fetches the balance itself.
    CoinBilling::instance().setPanel(panelView);
    addHslider();
    addButton();
    addDescription();
}

void ChargeBalanceView::reload() {
    CoinBilling& billing = CoinBilling::instance();
    if (CoinBilling::isSupported() && billing.isBillingServiceCreated())
        billing.reloadInventory();
}

void ChargeBalanceView::destroy() {
    LobbyView::destroy();
    if (buyButton_)
        buyButton_->off(this);
    if (cancelButton_)
        cancelButton_->off(this);
    // The release listener sits on the stage and not on a node of this screen, so it is taken off
    // separately.
    if (const auto stage = this->stage())
        stage->off(this);
    if (slider_)
        slider_->off(this);
    if (trackbar_)
        trackbar_->off(this);
    if (tracker_) {
        tracker_->off(this);
        // Ends a drag that is still going on when the screen is left.
        tracker_->stopDrag();
    }
    if (const auto dialog = std::exchange(listDialog_, nullptr))
        dialog->off(this);
}

void ChargeBalanceView::initScale() {
    const double scale = AppConfig::scaleFactor;
    // Cut to whole pixels: at a scale of 1.33 the gap of 20 becomes 26, not 26.6.
    buttonsGap_ = std::trunc(BUTTONS_GAP * scale);
    buttonsBottom_ = std::trunc(CHARGE_BUTTONS_Y * scale);
    descriptionTop_ = DESCRIPTION_TOP * scale;
    labelsTop_ = LABELS_TOP * scale;
    sliderShift_ = SLIDER_SHIFT * scale;
}

void ChargeBalanceView::addHslider() {
    slider_ = Library::create("hslider_mc");
    slider_->setName("slider");
    slider_->setScale(AppConfig::scaleFactor);
    trackbar_ = slider_->part<Node>("trackbar");
    tracker_ = slider_->part<Node>("tracker");
    parts_ = int(chargeItems_.size());
    // The stops include both ends of the track, so seven packs on a track 300 wide lie 300 / 6 =
    // 50 apart. There must be at least two packs, or the divisor is zero.
    step_ = trackbar_->width() / (parts_ - 1);

    // Centred by the track's width, not the whole slider's. The shift is halved along with the
    // rest: a `sliderShift_` of 40 lowers the slider by 20.
    const QPointF origin((AppConfig::appWidth - trackbar_->width() * AppConfig::scaleFactor) / 2,
                         (AppConfig::appHeight - slider_->height() + sliderShift_) / 2);
    slider_->setPosition(origin.x(), origin.y());
    // Beneath the slider.
    addPackLabels(origin);
    addChild(slider_);

    tracker_->setX(0);
    tracker_->setCursor(Cursor::Hand);
    trackbar_->on(PointerEvent::CLICK, this, &ChargeBalanceView::onTrackTap);
    tracker_->on(PointerEvent::DOWN, this, &ChargeBalanceView::onTrackerDown);
    tracker_->on(PointerEvent::MOVE, this, &ChargeBalanceView::onTrackerMove);
    // The pointer may be released away from the tracker, so the stage is listened to; it is looked
    // up only when the slider arrives on it.
    const auto listenForReleases = [this] {
        if (const auto stage = this->stage())
            stage->on(PointerEvent::UP, this, &ChargeBalanceView::onStageUp, {.capture = true});
    };
    slider_->on(Event::ADDED_TO_STAGE, this, listenForReleases);
}

void ChargeBalanceView::addPackLabels(QPointF origin) {
    for (int stop = 0; stop < parts_; ++stop) {
        const auto label = add<UILabel>("pack_lbl" + QString::number(stop), chargeItems_[stop].name,
                                        TEXT_COLOR, LABEL_SIZE * AppConfig::scaleFactor, getCurrentFont(0));
        label->setPointerEnabled(false);
        // Centres the label on its stop: with `step_` 50 and scale 1.5, stop 2 lies 2 * 50 * 1.5 =
        // 150 pixels right of the origin.
        label->setPosition(origin.x() + stop * step_ * AppConfig::scaleFactor - label->width() / 2,
                           origin.y() + labelsTop_);
    }
}

void ChargeBalanceView::addButton() {
    const int centre = AppConfig::appWidth / 2;
    buyButton_ =
        makeButton("buy_btn", "yellowbg_yellowborder_mc", trans(LangObjNew::add_balance), CAPTION_COLOR);
    buyButton_->setPosition(centre + buttonsGap_,
                            AppConfig::appHeight - buyButton_->height() - buttonsBottom_);
    buyButton_->on(PointerEvent::CLICK, this, &ChargeBalanceView::onChargeBtnClickHandler);

    cancelButton_ =
        makeButton("cancel_btn", "blackbutton_bg", trans(LangObjNew::and_regform_cancelbtn), TEXT_COLOR);
    // Mirrors the buy button across the centre line and takes its height on the screen from it, so
    // that button is placed first.
    cancelButton_->setPosition(centre - buttonsGap_ - cancelButton_->width(), buyButton_->y());
    cancelButton_->on(PointerEvent::CLICK, this, &ChargeBalanceView::goBack);
}

Ptr<UIButton> ChargeBalanceView::makeButton(const QString& name, const QString& skin, const QString& label,
                                            Rgb color) {
    const auto style = shared(UIButtonOptions(currentFont, color, BUTTON_FONT_SIZE, /*embedFont=*/true));
    const auto button = add<UIButton>(name, skin, label, style);
    button->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    button->setScale(AppConfig::scaleFactor);
    return button;
}

void ChargeBalanceView::addDescription() {
    const auto box = Library::create("longtext_mc");
    box->setName("description");
    box->setScale(AppConfig::scaleFactor);
    const auto label = box->part<TextField>("label");
    decorateField(label, currentFontIndex);
    label->setPointerEnabled(false);
    label->setText(trans(LangObjNew::and_chargeform_chargedescription));
    // Measured from the panel's bottom edge, so `addPanelView` must have run.
    box->setPosition(AppConfig::appWidth / 2., panelView->y() + panelView->height() + descriptionTop_);
    addChild(box);
}

void ChargeBalanceView::onTrackTap() {
    snapTo(trackbar_->pointerPosition().x());
}

void ChargeBalanceView::onTrackerDown() {
    dragging_ = true;
    // A rectangle of no height keeps the tracker on the track's line, between its two ends.
    tracker_->startDrag(QRectF(0, 0, trackbar_->width(), 0));
}

void ChargeBalanceView::onTrackerMove(Event& event) {
    // Moves go no further while the tracker is dragged; otherwise they pass on as usual.
    if (dragging_)
        event.stopPropagation();
}

// Runs on releases that ended no drag as well; the tracker then already rests on a stop, and
// snapping leaves it there.
void ChargeBalanceView::onStageUp() {
    dragging_ = false;
    tracker_->stopDrag();
    snapTo(tracker_->x());
}

void ChargeBalanceView::snapTo(double x) {
    // With stops 50 apart, a release at 74 puts the tracker at 50, from which `calcCurrency` gets
    // index 1.
    tracker_->setX(nearestStop(x, step_) * step_);
    calcCurrency(tracker_->x());
}

void ChargeBalanceView::calcCurrency(double x) {
    // The clamp keeps the index valid for `chargeItems_`, which the buy handler reads without a
    // check of its own.
    countindex_ = std::clamp(nearestStop(x, step_), 0, parts_ - 1);
}

void ChargeBalanceView::onChargeBtnClickHandler(Event& event) {
    event.stopPropagation();
    if (CoinBilling::isSupported())
        CoinBilling::instance().buy(chargeItems_[countindex_].itemId);
}

void ChargeBalanceView::listenTo(const Ptr<UIListDialog>& dialog) {
    listDialog_ = dialog;
    dialog->on(ListItemEvent::ITEM_SELECTED, this, &ChargeBalanceView::onPurchaseChosen);
}

void ChargeBalanceView::onPurchaseChosen(const ListItemEvent& event) {
    // One dialog yields one choice: it is let go before the purchase is handed on, and a choice
    // without an item consumes nothing.
    if (const auto dialog = std::exchange(listDialog_, nullptr))
        dialog->off(this);
    if (event.selectedItem)
        CoinBilling::instance().consumeChosen(event.selectedItem->data());
}

}  // namespace screens
