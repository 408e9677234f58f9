/*
 * Shows the VIP offer and sells the status for the user or as a gift. The price request made in
 * init leads to onPrices, which builds the content only from a usable answer; until then the
 * labels, toggles and buttons do not exist, and handlers that may run early test for them. The
 * chosen toggle's id selects a pack in packs_, which sets the price and enables the buy button. A
 * purchase goes through a running room if there is one, and otherwise through an API client held
 * in purchases_ under a ticket. The gift fields in data_ change the title and decide whether
 * buying is offered at all.
 */
#include "screens/vip/vip_account_view.h"

#include <cmath>

#include "account/api/api_reply.h"
#include "core/config/app_common_config_new.h"
#include "core/log/cut_for_log.h"
#include "core/log/logger.h"
#include "core/log/without_secrets.h"
#include "platform/symbols/library.h"
#include "screens/base/shortcuts.h"
#include "screens/base/view_manager.h"
#include "ui/utils/d.h"

namespace screens {
namespace {

[[maybe_unused]] const bool registered =
    Navigation::add(VipAccountView::VIEW_NAME, [](const Arrival& arrival) -> Ptr<BaseView> {
        return make<VipAccountView>(arrival.stageRef, arrival.direction, arrival.data);
    });

constexpr Rgb COLOR_TEXT = 0xFFFFFF;
constexpr Rgb COLOR_BUY_LABEL = 0x3E3E3E;
constexpr int SIDE_TOGGLE_BUTTON_WIDTH = 138;
constexpr int TOGGLE_BUTTON_WIDTH = 146;
constexpr int TOGGLE_BUTTON_HEIGHT = 43;
constexpr double THUMB_SCALE = 0.095;
constexpr double SWITCH_SCALE = 0.7;
constexpr double LOGO_SCALE = 0.19;
constexpr int START_Y = 10;
constexpr int TITLEACCOUNT_GAP = 16;
/// Vertical gaps of the left column, from the title down to the buy button.
constexpr int BAR_GAP = 20, PRICE_GAP = 34, BALANCE_GAP = 14, BUY_GAP = 32;
constexpr int FEATURES_X = 360;
constexpr int DESCRIPTION_GAP = 10;
constexpr QSize DESCRIPTION_SIZE{400, 80};
constexpr int SECONDS_PER_DAY = 86400;
/// The reminder comes once the stored end of the status is this many hours away or less.
constexpr double REMINDER_HOURS = 24;

// Points to the translated strings instead of copying them, so the text is read when it is shown
// and follows the loaded language.
struct Feature {
    const char* thumbnail;
    const QString* title;
    const QString* hint;
};

// The order matters: the position is the index given to highlight and featureText, and featureText
// replaces entry 3 for minors.
const Feature FEATURES[] = {
    {"decoration_frame", &LangObjNew::vip_gold, &LangObjNew::vip_gold_hint},
    {"access_profile", &LangObjNew::vip_soc, &LangObjNew::vip_soc_hint},
    {"who_where", &LangObjNew::vip_who_where, &LangObjNew::vip_who_where_hint},
    {"enter_vip_room", &LangObjNew::vip_vip, &LangObjNew::vip_vip_hint},
    {"arsenal_shop", &LangObjNew::vip_shop, &LangObjNew::vip_shop_hint},
    {"gender_choose", &LangObjNew::vip_gender, &LangObjNew::vip_gender_hint},
};
/// Minors see VIP rooms without the erotic ones.
const Feature MINORS_ROOMS = {"enter_vip_room", &LangObjNew::vip_vip_ch, &LangObjNew::vip_vip_ch_hint};

struct Toggle {
    const char* skin;
    int width;
    int days;
    const QString* word;
};
// Toggles are matched with packs_ by position, not by days: packs_[0] is sold under the label for
// 3 days, packs_[1] under 10 and packs_[2] under 30. The server's list must therefore come in this
// order.
const Toggle TOGGLES[] = {{"vip_toggle_left", SIDE_TOGGLE_BUTTON_WIDTH, 3, &LangObjNew::days2},
                          {"vip_toggle", TOGGLE_BUTTON_WIDTH, 10, &LangObjNew::days5},
                          {"vip_toggle_right", SIDE_TOGGLE_BUTTON_WIDTH, 30, &LangObjNew::days5}};

QString coins(const QString& amount) {
    return amount + " " + trans(LangObjNew::currency_name);
}

QString prolongText() {
    return trans(LangObjNew::prolong_vip) + " - " + trans(LangObjNew::days_left) + ": " +
           QString::number(VipAccountView::daysLeft());
}

}  // namespace

QString VipAccountView::featureText(int index) {
    const bool minors = index == 3 && AppConfig::selectedAgeGroup == AppConfig::AGE_GROUP_MINORS;
    const Feature& feature = minors ? MINORS_ROOMS : FEATURES[index];
    // Line breaks inside the title become spaces, so the only break left is the one between title
    // and hint. The minors' title writes its break as <br />, hence the two patterns.
    const QString title = trans(*feature.title).replace(minors ? "<br />" : "<br>", " ");
    return "<b>" + title + "</b><br>" + trans(*feature.hint).replace("<br>", " ");
}

int VipAccountView::daysLeft(bool truncate) {
    // A negative remainder counts as 0. For 90000 seconds the quotient is about 1.04, which gives
    // 2 days by default and 1 when truncated.
    const double days = double(std::max<int64_t>(AppCommonConfigNew::vipSecondsLeft(), 0)) / SECONDS_PER_DAY;
    return int(truncate ? std::floor(days) : std::ceil(days));
}

void VipAccountView::init() {
    AppConfig::inVipAccount = true;
    LobbyView::init();
    addPanelView(trans(LangObjNew::and_back), VIEW_NAME);
    // The balance may arrive before the prices, so onBalance has to cope with labels that do not
    // exist yet; buildContent calls it again through writeStatus.
    panelView->on(PanelView::RESULT_GETBALANCE, this, &VipAccountView::onBalance);
    request_ = make<RequestVip>(RequestVip::Report{this, &VipAccountView::onPrices});
    request_->getData();
}

void VipAccountView::reload() {
    AppConfig::inVipAccount = true;
}

void VipAccountView::destroy() {
    LobbyView::destroy();
    request_->dispose();
    rotation_.stop();
    for (const auto& [ticket, client] : std::exchange(purchases_, {}))
        client->destroy();
    // Without a usable price answer the button was never made, and thumbs_ is empty.
    if (buy_btn)
        buy_btn->off(this);
    for (const auto& thumb : thumbs_)
        thumb->off(this);
}

QString VipAccountView::directionTo(const QString& name) const {
    return name == views::SHOP ? MOVE_R : MOVE_L;
}

QString VipAccountView::giftField(const char* name) const {
    const QString value = data_[name].toText();
    // An id of 0 means that no one is named, so callers need to test only for an empty text.
    return value == "0" ? QString() : value;
}

bool VipAccountView::isGiftForOther() const {
    const QString receiver = giftField("id_user");
    // With user_id 7, an id_user of 9 makes this a gift for someone else, while 7 or 0 makes it
    // the user's own purchase.
    return !receiver.isEmpty() && receiver != QString::number(AppConfig::user_id);
}

bool VipAccountView::isGiftReceived() const {
    const QString giver = giftField("id_from");
    // The same test on the giver: a status that the user gave to himself does not count as
    // received.
    return !giver.isEmpty() && giver != QString::number(AppConfig::user_id);
}

void VipAccountView::onPrices(const AnswerData& answer) {
    // A failed request is only logged and leaves the screen without content, and so does an answer
    // whose result is not set. Only an unreadable answer raises an alert.
    if (answer.error)
        return Logger::ttrace("getVipCost " + answer.result);
    Logger::ttrace("OnComplete " + withoutSecrets(answer.result));
    const auto prices = VipPrices::read(answer.result);
    if (!prices) {
        Logger::ttrace("getVipCost JSON parse");
        return alert(textOfCode(AppConfig::LOGIN_INFO, ApiReply::SERVER_ERROR));
    }
    if (!prices->result)
        return;
    // Stored before the content is built, because the toggles take their ids from the packs.
    packs_ = prices->packs;
    buildContent();
}

void VipAccountView::buildContent() {
    content_ = add<Container>("content");
    logo_ = Library::create("vip_logo_mc");
    logo_->setScale(LOGO_SCALE);
    content_->addChild(logo_);
    // The order of these steps matters. writeStatus needs the labels and the toggle bar,
    // placeContent measures texts that writeStatus has set, and highlight needs the thumbnails and
    // the description.
    addLabels();
    addToggleBar();
    addFeatures();
    writeStatus();
    placeContent();
    highlight(0);
}

void VipAccountView::addLabels() {
    title_ = content_->add<UILabel>("title", "", COLOR_TEXT, 14, currentFont, true);
    title_->setAlign(UILabel::CENTER);
    price_ = content_->add<UILabel>("price", "", COLOR_TEXT, 16, currentFont, true);
    balance_ = content_->add<UILabel>("balance", "", COLOR_TEXT, 16, currentFont, true);

    const auto style = shared(UIButtonOptions(currentFont, COLOR_BUY_LABEL, 21, true));
    style->sourceSize = true;
    buy_btn = content_->add<UIButton>("buy_btn", "ios7_button_bg", trans(LangObjNew::activate), style);
    buy_btn->setCursor(Cursor::Hand);
    buy_btn->on(PointerEvent::CLICK, this, &VipAccountView::buy);
}

void VipAccountView::addToggleBar() {
    const auto style = shared(UIToggleButtonOptions(currentFont, 0x000000, 0xFFFFFF, 20, true, true));
    UIToggleBar::Buttons buttons;
    for (qsizetype i = 0; i < qsizetype(std::size(TOGGLES)); ++i) {
        const Toggle& toggle = TOGGLES[i];
        // With only two packs the third toggle gets an empty id. It can still be chosen, but
        // chosenPrice then finds nothing and the buy button is switched off.
        const QString label = QString::number(toggle.days) + " " + trans(*toggle.word);
        const auto button =
            make<UIToggleButton>(toggle.skin, label, i < packs_.size() ? packs_[i].id : "", style);
        button->setName(QString("days%1_btn").arg(toggle.days));
        button->setSize(toggle.width, TOGGLE_BUTTON_HEIGHT);
        buttons.push_back(button);
    }
    toggles_ = content_->add<UIToggleBar>("toggles", std::move(buttons), 1,
                                          Callback<>{this, &VipAccountView::onPackChanged}, -2);
    toggles_->setScale(SWITCH_SCALE);
}

void VipAccountView::addFeatures() {
    group_ = Library::create("group_tooltip_mc");
    group_->setName("features");
    content_->addChild(group_);
    for (const Feature& feature : FEATURES) {
        const auto thumb = Library::create(feature.thumbnail);
        thumb->setName(feature.thumbnail);
        thumb->setScale(THUMB_SCALE);
        thumb->setCursor(Cursor::Hand);
        // The index is taken before the thumbnail is added to thumbs_, so the first one gets 0 and
        // the numbers match the positions in FEATURES.
        thumb->on(PointerEvent::CLICK, this, [this, index = int(thumbs_.size())] { highlight(index); });
        group_->addChild(thumb);
        thumbs_.push_back(thumb);
    }
    // The first thumbnail's size stands for all of them in the grid.
    const double thumbWidth = thumbs_.front()->width();
    const double thumbHeight = thumbs_.front()->height();
    // Three columns leave four gaps. A group 400 wide with thumbnails of 100 has gaps of 25, which
    // puts the columns at 25, 150 and 275.
    const int spaceX = int((group_->width() - 3 * thumbWidth) / 4);
    // Two rows leave three gaps, after 10 pixels of the height are set aside. A height of 250 with
    // thumbnails of 100 gives 40 / 3, cut to 13.
    const int spaceY = int((group_->height() - 10 - 2 * thumbHeight) / 3);
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        // Fills the grid row by row: index 4 lands in column 1 of row 1, the middle of the second
        // row.
        const int column = int(i % 3);
        const int row = int(i / 3);
        thumbs_[i]->setPosition(spaceX + column * (thumbWidth + spaceX),
                                spaceY + row * (thumbHeight + spaceY));
    }
    description_ = content_->add<UILabel>("description", "", COLOR_TEXT, 12, currentFont, false, false, true);
    description_->setMultiline(true);
    description_->setWidth(DESCRIPTION_SIZE.width());
    description_->setHeight(DESCRIPTION_SIZE.height());
}

// The cases are tested from the weakest to the strongest, and a later one overwrites the earlier
// texts: no status, an active status, a gift for someone else, a gift received.
void VipAccountView::writeStatus() {
    QString title = trans(LangObjNew::vip_status_non_active);
    QString label = trans(LangObjNew::activate);
    if (AppCommonConfigNew::isVip != 0) {
        title = prolongText();
        label = trans(LangObjNew::vip_prolong);
    }
    if (isGiftForOther())
        title = label = trans(LangObjNew::gift_vip_status);
    if (isGiftReceived()) {
        // A received gift has nothing to sell, so the button, the price and the balance are
        // hidden.
        for (const auto& node : std::initializer_list<Ptr<Node>>{buy_btn, price_, balance_})
            node->setVisible(false);
        // The remaining time must be stored first, because daysLeft in the title below reads it.
        // Here the days are rounded down, unlike in prolongText.
        AppCommonConfigNew::setVipSecondsLeft(data_["end_time"].toInt());
        const QString giver = data_["name_from"].toText();
        title = (giver.isEmpty() ? "user" : giver) + " " + trans(LangObjNew::vip_gifted) + "\n" +
                trans(LangObjNew::days_left) + ": " + QString::number(daysLeft(true));
    }
    title_->setText(title);
    buy_btn->setLabel(label);
    // Both calls fill the labels that the cases above leave alone, and centre them again for their
    // new widths.
    onPackChanged();
    onBalance();
}

void VipAccountView::placeContent() {
    // The bar's width serves as the width of the whole left column.
    const double column = toggles_->width();
    D::centerInValue(column, logo_);
    logo_->setY(START_Y);
    // Every part hangs on the bottom edge of the one above, so the calls must keep this order.
    // With a logo 100 high the title stands at 10 + 100 + 16 = 126.
    title_->setY(logo_->y() + logo_->height() + TITLEACCOUNT_GAP);
    toggles_->setY(title_->y() + title_->height() + BAR_GAP);
    price_->setY(toggles_->y() + toggles_->height() + PRICE_GAP);
    balance_->setY(price_->y() + price_->height() + BALANCE_GAP);
    buy_btn->setY(balance_->y() + balance_->height() + BUY_GAP);
    D::centerInValue(column, buy_btn);
    centerLabels();

    group_->setPosition(FEATURES_X, 0);
    description_->setPosition(FEATURES_X, group_->height() + DESCRIPTION_GAP);

    // The parts are placed in design pixels first and scaled together afterwards; the centring
    // below then uses the content's size on the stage.
    content_->setScale(AppConfig::scaleFactor);
    const double below = panelView->height();
    // With appHeight 800, a panel of 100 and content 500 high, the top is at 100 + 200 / 2 = 200,
    // the middle of the room under the panel.
    content_->setPosition(std::round((AppConfig::appWidth - content_->width()) / 2),
                          std::round(below + (AppConfig::appHeight - below - content_->height()) / 2));
}

void VipAccountView::centerLabels() {
    // The bar gives the column's width, so nothing can be centred before it exists.
    if (!toggles_)
        return;
    const double column = toggles_->width();
    for (const auto& label : {title_, price_, balance_})
        D::centerInValue(column, label);
}

Value VipAccountView::chosenPrice() const {
    for (const VipPack& pack : packs_) {
        // The test for an empty result keeps a toggle without a pack from matching a pack whose id
        // is empty. If no pack matches, an absent value is returned, which callers test with
        // isPresent.
        if (!toggles_->result().isEmpty() && pack.id == toggles_->result())
            return pack.record;
    }
    return {};
}

void VipAccountView::onPackChanged() {
    const Value price = chosenPrice();
    price_->setText(trans(LangObjNew::and_cost) + ": " +
                    (price.isPresent() ? coins(price["PRICE"].toText()) : "—"));
    // A toggle without a pack has nothing to sell.
    buy_btn->setAlpha(price.isPresent() ? 1 : 0.5);
    // The paler look alone would not stop a click. The buy method still tests the price itself,
    // because remindExpiry calls it without the button.
    buy_btn->setPointerEnabled(price.isPresent());
    centerLabels();
}

void VipAccountView::onBalance() {
    if (!balance_)
        return;
    balance_->setText(trans(LangObjNew::and_your_balance) + ": " + coins(panelView->showBalance()));
    // A status bought here turns the offer to activate into one to renew, on the button as in the title.
    if (AppCommonConfigNew::isVip != 0 && !isGiftForOther() && !isGiftReceived()) {
        title_->setText(prolongText());
        buy_btn->setLabel(trans(LangObjNew::vip_prolong));
    }
    centerLabels();
}

void VipAccountView::highlight(int index) {
    // Stopping and restarting the timer gives a feature chosen by a click its full time before
    // highlightNext moves on.
    rotation_.stop();
    // The old glow is removed before current_ changes, since its index is the only record of which
    // thumbnail glows.
    if (current_ < int(thumbs_.size()))
        thumbs_[current_]->setGlow(std::nullopt);
    current_ = index;
    thumbs_[current_]->setGlow(BORDER);
    description_->setHtmlText(featureText(current_));
    rotation_.repeat(ROTATION, {this, &VipAccountView::highlightNext});
}

void VipAccountView::buy() {
    const Value price = chosenPrice();
    if (!price.isPresent())
        return;
    // A running room places the order itself, so no client or ticket is made for it.
    if (ViewManager::runningRoom())
        return buyInRoom(price);
    // Each client is held until its own answer, which gives back its ticket.
    const int ticket = nextPurchase_++;
    const auto client = purchases_[ticket] = make<AuthAPITirrasol>(
        AuthAPITirrasol::Report{this, [this, ticket](const QString& text) { onPurchase(ticket, text); }},
        AuthAPITirrasol::Report{this,
                                [this, ticket](const QString& text) { onPurchaseFailure(ticket, text); }});
    client->callBuyVip(Value::record({{"id_user", AppConfig::user_id},
                                      {"service", "vip"},
                                      {"price", price},
                                      {"id_pack", toggles_->result()}}));
}

void VipAccountView::buyInRoom(const Value& price) {
    const QString receiver = giftField("id_user");
    // The order is complete before data_ is cleared, because it takes the receiver from there.
    // Without a receiver the user's own id is used.
    const Value order =
        Value::record({{"service", "vip"},
                       {"id_user", receiver.isEmpty() ? Value(AppConfig::user_id) : data_["id_user"]},
                       {"id_pack", toggles_->result()},
                       {"price", price},
                       {"msg", ""}});
    // Forgets the gift, so that a later purchase does not go to the same receiver.
    data_ = {};
    // Read before the order is placed, so the way back depends on the state at the time of the
    // click.
    const bool inGame = AppConfig::isInGame;
    ViewManager::runningRoom()->buyService("vip", order);
    // The game's sounds pause for the slide; the private room's go on.
    if (inGame)
        returnToRoom();
    else
        goTo(views::PRIVATE, MOVE_R);
}

void VipAccountView::remindExpiry() {
    // The division is done in floating point: 86400 seconds are exactly 24 hours and bring the
    // reminder, while 89999 are just under 25 and do not. Whole-number division would turn those
    // into 24 as well.
    if (AppCommonConfigNew::vipExpire / 3600.0 > REMINDER_HOURS || !AppConfig::vipNotfication)
        return;
    // Cleared before the question is shown, so it is not asked again while the flag stays off.
    AppConfig::vipNotfication = false;
    tirrasol::facade->showConfirm(trans(LangObjNew::vip_expired), {this, [this](bool renew) {
                                                                       if (renew)
                                                                           buy();
                                                                   }});
}

void VipAccountView::onPurchase(int ticket, const QString& text) {
    purchases_.erase(ticket);
    const auto purchase = VipPurchase::read(text);
    if (!purchase)
        return;
    if (purchase->isGranted()) {
        // The new status is applied before the balance request below, whose answer makes onBalance
        // rewrite the title and the button from it.
        purchase->apply();
        alert(trans(LangObjNew::buy_service_yes));
    } else {
        // Only a reply that says so ends a status that the user had.
        if (purchase->hasStatus && purchase->status == 0) {
            AppCommonConfigNew::isVip = 0;
            AppCommonConfigNew::vipExpire = 0;
        }
        Logger::ttrace("Answer From server: " + (purchase->err.isEmpty() ? trans(LangObjNew::buy_service_no)
                                                                         : cutForLog(purchase->err)));
        // The user sees the same alert whatever the refusal says, and its callback leads to the
        // shop; the server's own text goes only to the log.
        tirrasol::facade->showAlert(trans(LangObjNew::private_dialog_not_enough_money),
                                    {this, [this] { goTo(views::SHOP, MOVE_L); }});
    }
    // Asked for after a grant and a refusal alike, and the answer comes back through
    // RESULT_GETBALANCE.
    panelView->getBalance();
}

void VipAccountView::onPurchaseFailure(int ticket, const QString& description) {
    // Only the client is released and the failure logged; the status and the balance stay as they
    // were.
    purchases_.erase(ticket);
    Logger::ttrace("Error Call Vip: " + description);
}

}  // namespace screens
