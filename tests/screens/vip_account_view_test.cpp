/*
 * Runs VipAccountView against scripted price and purchase replies. Opening the view loads the
 * packs onto three toggles, the chosen toggle sets the price and what the buy button sends, and
 * the purchase reply updates the VIP status kept in AppCommonConfigNew. Title, button and expiry
 * reminder follow from that status, which is static and therefore reset before each test. Time is
 * moved through Clock, so expiry and the rotating highlight are tested without real waiting.
 */
#include "screens/vip/vip_account_view.h"

#include "core/config/app_common_config_new.h"
#include "core/log/logger.h"
#include "screen_test.h"
#include "ui/dialog/alert.h"

namespace screens {
namespace {

constexpr auto PRICES = "/payment/get-service";
constexpr auto PURCHASE = "/payment/process";
// The packs are listed as 9, 10, 11, but sorted as text they become 10, 11, 9. The toggles
// therefore show prices 90, 250 and 600, in that order.
constexpr auto THREE_PACKS =
    R"({"result":1,"prices":{"9":{"PRICE":600},"10":{"PRICE":90},"11":{"PRICE":250}}})";
constexpr int64_t DAY = 86400;

class VipScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        startUp();
        // This id goes into the purchase data as id_user, and a gift record that carries it counts
        // as the user's own account.
        AppConfig::user_id = 42;
        AppCommonConfigNew::isVip = 0;
        AppCommonConfigNew::vipExpire = 0;
    }

    void open(const QByteArray& prices = THREE_PACKS, const Value& data = {}) {
        // The reply must be in place before the view is shown, because the view asks for the
        // prices as it opens.
        sandbox.script(PRICES, {.body = prices});
        view = show<VipAccountView>(QString(), data);
        ASSERT_TRUE(support::eventually([this] { return part<Node>("buy_btn") != nullptr; }));
    }

    template <class T>
    Ptr<T> part(const QString& name) const {
        // Null until the content is built, which lets open() poll for the buy button.
        const auto content = as<Container>(view->childByName("content"));
        return content ? as<T>(content->part<Node>(name)) : nullptr;
    }
    QString textOf(const QString& name) const { return part<UILabel>(name)->text(); }
    Ptr<UIToggleBar> toggles() const { return part<UIToggleBar>("toggles"); }
    Ptr<Node> toggle(int index) const { return toggles()->children().at(index); }

    /// Taps the buy button and waits until the reply has been read.
    void buy(const QByteArray& reply) {
        sandbox.script(PURCHASE, {.body = reply});
        const auto replies = [] { return Logger::buffer().count("Account API reply"); };
        // Taken before the tap, so a quick reply still raises the count. Any account reply raises
        // it, so a test in which other requests run as well has to wait for the result it wants.
        const auto before = replies();
        tap(part<Node>("buy_btn"));
        ASSERT_TRUE(support::eventually([&] { return replies() > before; }));
    }

    static QString alertText() {
        // Needs an open alert, as nothing here is checked for null.
        return as<TextField>(as<Container>(tirrasol::facade->childByName("alert"))->childByName("message"))
            ->text();
    }

    Ptr<VipAccountView> view;
};

TEST_F(VipScreen, TogglesCarryThePacksInTextOrderAndOnlyAnotherOneChangesThePrice) {
    open();
    EXPECT_EQ(toggles()->result(), "10");
    EXPECT_EQ(textOf("price"), "Price: 90 TZC");
    // The first tap hits the toggle that is already chosen and must leave the price at 90.
    const std::pair<int, const char*> taps[] = {
        {0, "Price: 90 TZC"}, {1, "Price: 250 TZC"}, {2, "Price: 600 TZC"}};
    for (const auto& [index, price] : taps) {
        tap(toggle(index));
        EXPECT_EQ(textOf("price"), price) << index;
    }
    EXPECT_EQ(toggles()->result(), "9");
}

TEST_F(VipScreen, AToggleWithoutAPackSellsNothing) {
    open(R"({"result":1,"prices":{"7":{"PRICE":90}}})");
    // The reply holds one pack, which goes to toggle 0; toggle 2 has none and shows a dash for the
    // price.
    tap(toggle(2));
    EXPECT_EQ(textOf("price"), "Price: —");
    tap(part<Node>("buy_btn"));
    tap(toggle(0));
    buy(R"({"result":true,"params":{"status":1,"expire":259200}})");
    // One request after two taps on the buy button shows that the first tap, without a pack, sent
    // nothing.
    ASSERT_EQ(sandbox.requests(PURCHASE).size(), 1);
    EXPECT_EQ(sandbox.requests(PURCHASE).at(0).parameters["data"],
              R"({"id_user":42,"service":"vip","price":{"PRICE":90},"id_pack":"7"})");
}

TEST_F(VipScreen, TheTitleTellsTheStateOrTheGift) {
    Clock::advance(1000s);
    struct Case {
        int isVip;
        int secondsLeft;
        Value data;
        QString title;
        bool sells;
    };
    const Case cases[] = {
        {0, 0, {}, "Activate VIP", true},
        {1, 2 * DAY + 1, {}, "Renew VIP - Days left: 3", true},
        {1, 2 * DAY + 1, Value::record({{"id_user", 42}}), "Renew VIP - Days left: 3", true},
        {0, 0, Value::record({{"id_user", 7}}), trans(LangObjNew::gift_vip_status), true},
        {0, 0, Value::record({{"id_from", 7}, {"name_from", ""}, {"end_time", 2 * DAY + 1}}),
         "user " + trans(LangObjNew::vip_gifted) + "\nDays left: 2", false},
    };
    for (const Case& c : cases) {
        AppCommonConfigNew::isVip = c.isVip;
        AppCommonConfigNew::setVipSecondsLeft(c.secondsLeft);
        open(THREE_PACKS, c.data);
        EXPECT_EQ(textOf("title"), c.title) << c.title.toStdString();
        EXPECT_EQ(part<Node>("buy_btn")->visible(), c.sells) << c.title.toStdString();
        view->destroy();
        view->removeFromParent();
    }
}

TEST_F(VipScreen, AStatusBoughtHereOffersARenewalOnTheButtonAsInTheTitle) {
    AppConfig::site_session_id = "42";
    // Allows for several balance requests during this test, each answered with code 0.
    sandbox.script("/mobile-api/balance", {.body = R"({"error":{"code":0},"balance":150})", .times = 4});
    open();
    EXPECT_EQ(part<UIButton>("buy_btn")->label(), trans(LangObjNew::activate));
    buy(R"({"result":true,"params":{"status":1,"expire":864000}})");
    Alert().close();
    // Polled, because buy() returns after any account reply, and a balance reply may be the one it
    // saw. The 864000 seconds bought are 10 days of 86400.
    ASSERT_TRUE(support::eventually([this] { return textOf("title") == "Renew VIP - Days left: 10"; }))
        << textOf("title").toStdString();
    EXPECT_EQ(part<UIButton>("buy_btn")->label(), trans(LangObjNew::vip_prolong));
}

TEST_F(VipScreen, ARefusalEndsTheStatusOnlyWhereTheReplySaysSo) {
    struct Case {
        const char* reply;
        int isVip;
        int64_t secondsLeft;
        QString alert;
    };
    const QString refused = trans(LangObjNew::private_dialog_not_enough_money);
    // The status changes only where the reply carries it and is not contradictory. A refusal with
    // status 0 ends it; one with no params, or with empty ones, leaves the 5 days alone. A result
    // of true with me set to false is still a refusal, and its 864000 seconds are not credited. A
    // body that is no JSON changes nothing and raises no alert.
    const Case cases[] = {
        {R"({"result":true,"params":{"status":1,"expire":864000}})", 1, 864000,
         trans(LangObjNew::buy_service_yes)},
        {R"({"result":false,"err":"Not enough money","params":{"status":0,"expire":0}})", 0, 0, refused},
        {R"({"result":false,"err":"Not enough money"})", 1, 5 * DAY, refused},
        {R"({"result":false,"err":"Not enough money","params":{}})", 1, 5 * DAY, refused},
        {R"({"result":true,"me":false,"params":{"status":1,"expire":864000}})", 1, 5 * DAY, refused},
        {"<html>", 1, 5 * DAY, ""},
    };
    open();
    for (const Case& c : cases) {
        // Every case starts from VIP with 5 days left, so both an ended and an extended status
        // show up as a difference.
        AppCommonConfigNew::isVip = 1;
        AppCommonConfigNew::setVipSecondsLeft(5 * DAY);
        buy(c.reply);
        EXPECT_EQ(AppCommonConfigNew::isVip, c.isVip) << c.reply;
        if (c.isVip)
            EXPECT_EQ(AppCommonConfigNew::vipSecondsLeft(), c.secondsLeft) << c.reply;
        else
            EXPECT_EQ(AppCommonConfigNew::vipExpire, 0) << c.reply;
        EXPECT_EQ(Alert::isActive() ? alertText() : QString(), c.alert) << c.reply;
        if (Alert::isActive())
            Alert().close();
    }
}

TEST_F(VipScreen, TheExpiryReminderComesOnceADayBeforeTheEndAndOkBuys) {
    const auto confirm = [] { return as<Container>(tirrasol::facade->childByName("confirm")); };
    const struct {
        int expire;
        bool pending;
        bool asks;
    } cases[] = {
        {24 * 3600, true, true}, {0, true, true}, {24 * 3600 + 1, true, false}, {3600, false, false}};
    open();
    for (const auto& [expire, pending, asks] : cases) {
        AppCommonConfigNew::vipExpire = expire;
        AppConfig::vipNotfication = pending;
        view->remindExpiry();
        ASSERT_EQ(confirm() != nullptr, asks) << expire << pending;
        // The flag is used up by asking. In the case that is too early it stays on, so the
        // reminder can still come later.
        EXPECT_EQ(AppConfig::vipNotfication, pending && !asks) << expire << pending;
        if (!asks)
            continue;
        EXPECT_EQ(as<TextField>(confirm()->childByName("message"))->text(), trans(LangObjNew::vip_expired));
        tap(confirm()->childByName("cancel"));
        // Cancelling buys nothing and doesn't bring the flag back, so a second call stays silent.
        view->remindExpiry();
        EXPECT_EQ(confirm(), nullptr) << "asked twice";
        EXPECT_TRUE(sandbox.requests(PURCHASE).isEmpty());
    }

    AppConfig::vipNotfication = true;
    // The reminder buys whichever pack is chosen at the time: toggle 1 holds pack 11, so a price
    // of 250 is sent.
    tap(toggle(1));
    view->remindExpiry();
    sandbox.script(PURCHASE, {.body = R"({"result":true,"params":{"status":1,"expire":864000}})"});
    tap(confirm()->childByName("ok"));
    ASSERT_TRUE(support::eventually([&] { return sandbox.requests(PURCHASE).size() == 1; }));
    EXPECT_EQ(sandbox.requests(PURCHASE).at(0).parameters["data"],
              R"({"id_user":42,"service":"vip","price":{"PRICE":250},"id_pack":"11"})");
}

TEST_F(VipScreen, EveryHighlightRestartsTheRotation) {
    open();
    // Gives the index of the first thumbnail that glows, or -1 for none; the array is in the order
    // in which the highlight moves.
    const auto glowing = [this] {
        const char* thumbs[] = {"decoration_frame", "access_profile", "who_where",
                                "enter_vip_room",   "arsenal_shop",   "gender_choose"};
        for (int i = 0; i < 6; ++i) {
            if (part<Node>(QString("features.") + thumbs[i])->glow() == VipAccountView::BORDER)
                return i;
        }
        return -1;
    };
    tap(part<Node>("features.who_where"));
    EXPECT_EQ(glowing(), 2);
    Clock::advance(3000ms);
    tap(part<Node>("features.arsenal_shop"));
    EXPECT_EQ(glowing(), 4);
    EXPECT_TRUE(textOf("description").contains(trans(LangObjNew::vip_shop_hint).replace("<br>", " ")));
    // Six seconds after the first tap and three after the second, item 4 still glows. A timer kept
    // from the first tap would have moved it on by now; counted from the second tap, the step
    // comes within the next two seconds.
    Clock::advance(3000ms);
    EXPECT_EQ(glowing(), 4);
    Clock::advance(2000ms);
    EXPECT_EQ(glowing(), 5);
    // After the last item, 5, the rotation starts again at 0.
    Clock::advance(VipAccountView::ROTATION);
    EXPECT_EQ(glowing(), 0);
}

TEST_F(VipScreen, MinorsReadOfVipRoomsWithoutTheEroticOnes) {
    // Holds pointers to the two hints, which are translated inside the loop.
    const std::pair<int, const QString*> cases[] = {
        {AppConfig::AGE_GROUP_MINORS, &LangObjNew::vip_vip_ch_hint},
        {AppConfig::AGE_GROUP_ADULTS, &LangObjNew::vip_vip_hint}};
    for (const auto& [group, hint] : cases) {
        AppConfig::selectedAgeGroup = group;
        // Feature 3 is the VIP room. Its hint is compared with line breaks turned into spaces, as
        // the view does the same to the text it shows.
        EXPECT_TRUE(VipAccountView::featureText(3).endsWith(trans(*hint).replace("<br>", " "))) << group;
        EXPECT_FALSE(VipAccountView::featureText(3).contains("<br />")) << group;
    }
}

}  // namespace
}  // namespace screens
