// The coin shop: the user picks one of the seven coin packs on a slider and buys it at the store.
#pragma once

#include "screens/base/lobby_view.h"
#include "screens/shop/coin_packs.h"
#include "ui/buttons/ui_button.h"
#include "ui/list/list_events.h"

namespace screens {

class UIListDialog;

/// Made anew for each visit: the selection starts at the smallest pack every time. Buying, consuming and
/// crediting are the work of `CoinBilling`, which outlives the screen.
class ChargeBalanceView : public LobbyView {
public:
    static constexpr auto VIEW_NAME = views::SHOP;

    /// `from` names the screen that opened the shop.
    ChargeBalanceView(const Ptr<Container>& stageRef, const QString& direction = {}, QString from = {})
        : LobbyView(stageRef, direction), from_(std::move(from)) {}

    void destroy() override;

    /// The slider stop chosen, 0 for the smallest pack.
    int countindex() const { return countindex_; }
    /// Credits the purchase that the user picks in the dialog, if any.
    void listenTo(const Ptr<UIListDialog>& dialog);

protected:
    void init() override;
    void reload() override;

private:
    void initScale();
    void addHslider();
    void addPackLabels(QPointF origin);
    void addButton();
    Ptr<UIButton> makeButton(const QString& name, const QString& skin, const QString& label, Rgb color);
    void addDescription();

    void onTrackTap();
    void onTrackerDown();
    void onTrackerMove(Event& event);
    void onStageUp();
    /// Moves the tracker to the stop nearest to `x`, in the track's units.
    void snapTo(double x);
    void calcCurrency(double x);

    void onChargeBtnClickHandler(Event& event);
    void onPurchaseChosen(const ListItemEvent& event);

    QString from_;
    QList<CoinPack> chargeItems_;
    int countindex_ = 0;
    int parts_ = 0;
    double step_ = 0;
    bool dragging_ = false;

    // Scaled layout values.
    double buttonsGap_ = 0;
    double buttonsBottom_ = 0;
    double descriptionTop_ = 0;
    double labelsTop_ = 0;
    double sliderShift_ = 0;

    Ptr<Container> slider_;
    Ptr<Node> trackbar_;
    Ptr<Node> tracker_;
    Ptr<UIButton> buyButton_;
    Ptr<UIButton> cancelButton_;
    Ptr<UIListDialog> listDialog_;
};

}  // namespace screens
