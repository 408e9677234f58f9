// The bar across the top of a screen: the way back, the coin balance and the five lobby buttons.
#pragma once

#include "platform/display/container.h"
#include "screens/prelude.h"

namespace account {
class AuthAPITirrasol;
}

namespace screens {

class BalanceBlock;

/// A tap on the panel. Each screen decides for itself where `view` leads.
class PanelButtonEvent : public Event {
public:
    static constexpr auto BUTTON_CLICKED = "buttonClicked";

    static constexpr auto BACK = "Back";
    static constexpr auto CHARGE = "ChargeView";
    static constexpr auto VIP = "VipView";
    static constexpr auto PROFILE = "UserProfileView";
    static constexpr auto SPY = "SpyView";
    static constexpr auto WHOWHERE = "WhoWhereView";
    static constexpr auto CHOOSEROOM = "ChooseView";
    static constexpr auto PRIVATE = "PrivateView";

    explicit PanelButtonEvent(QString view, bool bubbles = false, bool cancelable = false)
        : Event(BUTTON_CLICKED, bubbles, cancelable), view(std::move(view)) {}

    /// Empty for a tap that hit no control.
    QString view;
};

/// Only a signed-in user gets the balance and the buttons, and never on the registration screen.
class PanelView : public Container {
public:
    /// Follows each successful reply to the panel's own balance request.
    static constexpr auto RESULT_GETBALANCE = "ResultGetBalance";
    /// The types for `announce`.
    static constexpr auto OPEN_CHARGE = "OpenCharge", OPEN_PROFILE = "OpenProfile",
                          OPEN_VIPACCOUNT = "OpenVipAccount", OPEN_PRY = "OpenPry",
                          OPEN_WHO_WHERE = "OpenWhoWhere", CANCEL_CHARGE = "CancelCharge",
                          CANCEL_PRY = "CancelPry", CANCEL_WHO_WHERE = "CancelWhoWhere",
                          CANCEL_WHOWHERE = CANCEL_WHO_WHERE, CHANGE_ROOM = "ChangeRoom",
                          LEAVE_PRIVATE = "LeavePrivate", CHOOSE_ROOM_TYPE = "ChooseRoomType";

    /// `viewState` is the screen's `VIEW_NAME`. Only the registration and room-type screens show `title`.
    explicit PanelView(QString title = {}, QString viewState = {})
        : viewState(std::move(viewState)), _title(std::move(title)) {}

    const QString& title() const { return _title; }
    /// Changes nothing on the screen.
    void setTitle(const QString& title) { _title = title; }

    /// Shows the text as it is, and stores its number in `AppConfig::balance`.
    void setBalance(const QString& balance);
    /// The amount as shown.
    QString showBalance() const;
    /// Asks the server for the balance. A failure is only logged.
    void getBalance();

    void render();
    void updateProfileStatus() {}

    // For a screen that wires controls of its own to the panel.
    void announce(const char* type) { dispatch(type); }
    void openChargeRoomHandler() { announce(OPEN_CHARGE); }
    /// Quits the application if the user confirms.
    void exitHandler();
    void backHandler() {}
    /// Buttons outside the row, which announce `OPEN_PROFILE` and `OPEN_CHARGE` until `destroy`.
    Ptr<Node> createProfileButton();
    Ptr<Node> createChargeButton();
    void destroy();

protected:
    void init() override;

private:
    void addBackground();
    void addTitleLabel();
    void addBackButton();
    void addBalanceBlock();
    void addButtonGroup();
    Ptr<Node> createLoneButton(const QString& icon, const QString& label, const char* type);
    double centredY(const Node& item) const;

    void onTap(Event& event);
    void onBalanceReply(const QString& text);
    void onBalanceFailure(const QString& description);

    QString viewState;
    QString _title;
    double panelScaleSize = 1;
    Ptr<Node> background_;
    /// The back button or the title label.
    Ptr<Node> leftItem_;
    Ptr<BalanceBlock> balanceBlock_;
    Ptr<Container> buttonGroup_;
    std::vector<Ptr<Node>> loneButtons_;
    Ptr<AuthAPITirrasol> api_;
};

}  // namespace screens
