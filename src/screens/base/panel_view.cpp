/*
 * Builds the top bar in init, lays it out in render and reports taps as PanelButtonEvent, leaving
 * navigation to the listeners. How much is built depends on the screen's name and on whether there
 * is a session id. Parts left out stay null, and the methods that use them later check for that. A
 * balance reply goes through setBalance, which updates the shared setting, the text and the
 * layout.
 */
#include "screens/base/panel_view.h"

#include <cmath>

#include "account/api/api_reply.h"
#include "account/api/auth_api_tirrasol.h"
#include "core/log/mlogger.h"
#include "core/log/without_secrets.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "platform/window/application.h"
#include "screens/base/balance_block.h"
#include "screens/base/navigation.h"
#include "screens/base/panel_parts.h"
#include "ui/buttons/ui_icon_button.h"

namespace screens {
namespace {

constexpr auto BUTTON_SKIN = "yellowbutton_yellowborder_mc";
constexpr auto PLAIN_SKIN = "yellowbg_yellowborder_mc";
constexpr auto BACK_BUTTON = "back_btn";
constexpr int BACK_BUTTON_HEIGHT = 48;
constexpr int TITLE_SIZE = 20;
constexpr int EDGE_MARGIN = 10;
constexpr int BUTTON_GAP = 2;
/// How far below the middle of the bar the two groups stand.
constexpr int BUTTONS_DROP = 1;
constexpr int BALANCE_DROP = 4;

struct RowButton {
    const char* name;
    const char* skin;
    const char* icon;
    // A pointer, so the text is read when the buttons are built and not when this table is
    // initialized.
    const QString* message;
    const char* view;
    // Labels are put in lower case unless this is set, as it is for the VIP button.
    bool keepsCase = false;
};

const RowButton ROW_BUTTONS[] = {
    {"charge_btn", BUTTON_SKIN, "ios_cash_ico", &LangObjNew::add_balance, PanelButtonEvent::CHARGE},
    {"vip_btn", BUTTON_SKIN, "ios_vip_ico", &LangObjNew::and_vip_account, PanelButtonEvent::VIP, true},
    {"profile_btn", BUTTON_SKIN, "ios_profile_ico", &LangObjNew::profile, PanelButtonEvent::PROFILE},
    {"spy_btn", PLAIN_SKIN, "ios_pry_ico", &LangObjNew::and_pry, PanelButtonEvent::SPY},
    {"whowhere_btn", PLAIN_SKIN, "ios_whowhere_ico", &LangObjNew::and_whowhere, PanelButtonEvent::WHOWHERE},
};

bool hasBackButton(const QString& view) {
    using namespace views;
    return QStringList{ROOM_TYPE, ROOM_LIST, GAME, PRIVATE, SPY, WHO_WHERE, PROFILE, VIP, SHOP}.contains(
        view);
}

double scaleStep(int screenWidth) {
    // Goes in steps, not in proportion: 1279 gives 1, 1440 gives 1.28 and 1600 gives 2.
    return screenWidth >= 1600 ? 2 : screenWidth >= 1280 ? 1.28 : 1;
}

Ptr<UIButtonOptions> buttonStyle(int size, const QString& labelPosition, int gap) {
    const QString font = panel::font();
    return shared(
        UIButtonOptions(font, panel::TEXT_COLOR, size, font != DEVICE_FONT, true, true, labelPosition, gap));
}

Ptr<UIButtonOptions> rowButtonStyle() {
    return buttonStyle(14, "bottom", -2);
}

// The names given to the controls when they are built are the keys here, so renaming one in a
// single place makes its tap report an empty view.
QString viewOfControl(const QString& name) {
    if (name == BACK_BUTTON)
        return PanelButtonEvent::BACK;
    if (name == BalanceBlock::TAP_AREA)
        return PanelButtonEvent::CHARGE;
    for (const RowButton& button : ROW_BUTTONS) {
        if (name == button.name)
            return button.view;
    }
    return {};
}

// The first pass finds the tallest item, the second centres the others against it. Items 30 wide
// and 40 and 20 high land at (0, 0) and (32, 10).
void arrangeInRow(const std::vector<Ptr<Node>>& items) {
    double rowHeight = 0;
    for (const auto& item : items)
        rowHeight = std::max(rowHeight, item->height());
    double x = 0;
    for (const auto& item : items) {
        item->setPosition(x, half(rowHeight - item->height()));
        x += item->width() + BUTTON_GAP;
    }
}

}  // namespace

void PanelView::init() {
    const bool isRegistration = viewState == views::REGISTER;
    // Elsewhere the title serves as the label of the back button, so the caller's text is
    // replaced.
    if (!isRegistration && viewState != views::ROOM_TYPE)
        _title = trans(LangObjNew::and_back);
    panelScaleSize = scaleStep(AppConfig::appWidth);

    addBackground();
    if (isRegistration)
        return addTitleLabel();
    if (hasBackButton(viewState))
        addBackButton();
    // Without a session the bar ends here: balanceBlock_, buttonGroup_ and api_ stay null, and
    // render and getBalance then do nothing.
    if (AppConfig::site_session_id.isEmpty())
        return;

    // render reads the widths of both the block and the button group, so it comes after them.
    addBalanceBlock();
    addButtonGroup();
    render();
    api_ = make<AuthAPITirrasol>(AuthAPITirrasol::Report{this, &PanelView::onBalanceReply},
                                 AuthAPITirrasol::Report{this, &PanelView::onBalanceFailure});
    getBalance();
}

void PanelView::addBackground() {
    background_ = Library::create("ios_panel_bg");
    background_->setName("background");
    background_->setSize(AppConfig::appWidth, background_->height() * panelScaleSize);
    addChild(background_);
}

void PanelView::addTitleLabel() {
    leftItem_ = panel::addLabel(*this, "title", _title, toInt32(TITLE_SIZE * AppConfig::scaleFactor));
    leftItem_->setPosition(half(AppConfig::appWidth - leftItem_->width()), centredY(*leftItem_));
}

void PanelView::addBackButton() {
    leftItem_ = add<UIIconButton>(BACK_BUTTON, BUTTON_SKIN, "ios_left_arrow", _title,
                                  buttonStyle(TITLE_SIZE, "right", 10));
    // Height and scale are set before the position, because centredY reads the item's height.
    leftItem_->setHeight(BACK_BUTTON_HEIGHT);
    leftItem_->setScale(panelScaleSize);
    leftItem_->setPosition(EDGE_MARGIN, centredY(*leftItem_));
    leftItem_->on(PointerEvent::CLICK, this, &PanelView::onTap);
}

void PanelView::addBalanceBlock() {
    balanceBlock_ = add<BalanceBlock>("balanceBlock");
    balanceBlock_->setScale(panelScaleSize);
    balanceBlock_->part(BalanceBlock::TAP_AREA)->on(PointerEvent::CLICK, this, &PanelView::onTap);
}

void PanelView::addButtonGroup() {
    buttonGroup_ = add<Container>("buttonGroup");
    const auto style = rowButtonStyle();
    for (const RowButton& button : ROW_BUTTONS) {
        const QString label = trans(*button.message);
        // A delimiter precedes each button, so the group's children alternate and arrangeInRow can
        // treat them alike.
        panel::addDelimiter(*buttonGroup_);
        buttonGroup_->add<UIIconButton>(button.name, button.skin, button.icon,
                                        button.keepsCase ? label : label.toLower(), style);
    }
    arrangeInRow(buttonGroup_->children());
    buttonGroup_->setScale(panelScaleSize);
    // One listener on the group serves the whole row; onTap tells the buttons apart by the name of
    // the event's target.
    buttonGroup_->on(PointerEvent::CLICK, this, &PanelView::onTap);
}

double PanelView::centredY(const Node& item) const {
    return half(background_->height() - item.height());
}

// The buttons stand at the right edge and the balance is centred in what remains. With a bar of
// 1000, a left item of 100, a group of 400.7 and a block of 200, left is 110, groupX is 590 and
// the gap is 140, so the block starts at 250. Truncating the group's width keeps groupX whole when
// the bar's width is whole.
void PanelView::render() {
    if (!balanceBlock_)
        return;
    const double left = EDGE_MARGIN + (leftItem_ ? leftItem_->width() : 0);
    const double groupX = background_->width() - EDGE_MARGIN - std::trunc(buttonGroup_->width());
    buttonGroup_->setPosition(groupX, centredY(*buttonGroup_) + BUTTONS_DROP);

    const double gap = (groupX - left - std::trunc(balanceBlock_->width())) / 2;
    balanceBlock_->setPosition(left + gap, centredY(*balanceBlock_) + BALANCE_DROP);
}

void PanelView::onTap(Event& event) {
    dispatch(PanelButtonEvent(viewOfControl(event.targetAs<Node>()->name())));
}

void PanelView::setBalance(const QString& balance) {
    // Stored even when the panel shows no balance, since the setting is shared beyond this panel.
    AppConfig::balance = Value(balance).toNumber();
    if (!balanceBlock_)
        return;
    balanceBlock_->setAmount(balance);
    // The new text may change the block's width, so it has to be centred again.
    render();
}

QString PanelView::showBalance() const {
    return balanceBlock_ ? balanceBlock_->amount() : QString();
}

void PanelView::getBalance() {
    if (api_)
        api_->checkBalance(Value::record({{"userid", AppConfig::site_session_id}}));
}

void PanelView::onBalanceReply(const QString& text) {
    const ApiReply reply(text);
    // A reply without an error record counts as malformed, even if it holds a balance; the amount
    // shown then stays as it was.
    if (!reply["error"].isRecord())
        return MLogger::log(this, "Error JSON: wrong json format: " + withoutSecrets(text));
    // In this reply alone, a missing code stands for success.
    if (reply["error"]["code"].isPresent() && reply.code() != ApiReply::SUCCESS)
        return MLogger::log(this, textOfCode(AppConfig::LOGIN_INFO, reply.code()));

    // Set before the event goes out, so a listener already reads the new amount.
    setBalance(QString::number(reply["balance"].toInt64()));
    dispatch(RESULT_GETBALANCE);
}

void PanelView::onBalanceFailure(const QString& description) {
    MLogger::log(this, "Error: " + description);
}

void PanelView::exitHandler() {
    const auto quitIfConfirmed = [](bool confirmed) {
        if (confirmed)
            Application::quit();
    };
    tirrasol::facade->showConfirm(trans(LangObjNew::and_alert_onquit), {this, quitIfConfirmed});
}

Ptr<Node> PanelView::createProfileButton() {
    return createLoneButton("ios_profile_ico", "профиль", OPEN_PROFILE);
}

Ptr<Node> PanelView::createChargeButton() {
    return createLoneButton("ios_cash_ico", "пополнить", OPEN_CHARGE);
}

// The button is not placed in the panel; that is left to the caller. loneButtons_ keeps a
// reference so that destroy can take the listener off.
Ptr<Node> PanelView::createLoneButton(const QString& icon, const QString& label, const char* type) {
    const auto button = make<UIIconButton>(BUTTON_SKIN, icon, label, rowButtonStyle());
    // The lambda keeps the pointer, not a copy of the text, so the type must outlive the button,
    // as the class constants do.
    button->on(PointerEvent::CLICK, this, [this, type] { announce(type); });
    return loneButtons_.emplace_back(button);
}

void PanelView::destroy() {
    // The list is emptied before the loop, so a second destroy finds nothing to do.
    for (const auto& button : std::exchange(loneButtons_, {}))
        button->off(this);
}

}  // namespace screens
