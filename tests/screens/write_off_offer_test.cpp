/*
 * Checks the VIP offer made to a player whose balance is written off, against scripted server
 * replies. The offer runs in steps: check() asks for the history, a suitable history leads to the
 * price request, a good price list opens an alert, and its ok button sends the purchase. Each
 * reply is scripted before the step that asks for it, and the tests wait on the alert or the log.
 * Results land in the static AppConfig and AppCommonConfigNew.
 */
#include "screens/lobby/write_off_offer.h"

#include "core/config/app_common_config_new.h"
#include "core/log/logger.h"
#include "screen_test.h"
#include "ui/dialog/alert.h"

namespace screens {
namespace {

constexpr auto HISTORY = "/profile/get-write-off-balance";
constexpr auto PRICES = "/payment/get-service";
constexpr auto PURCHASE = "/payment/process";

class WriteOffOfferTest : public ScreenTest {
protected:
    // Replaces the offer on every call, while the two counters keep adding up over a test.
    void check(const QByteArray& history) {
        sandbox.script(HISTORY, {.body = history});
        offer = make<WriteOffOffer>(Callback<>{owner, [this] { ++historiesRead; }},
                                    Callback<>{owner, [this] { ++purchases; }});
        offer->check();
    }

    void showOffer(const QByteArray& prices = R"({"result":1,"prices":{"1":{"PRICE":90}}})") {
        // Scripted ahead of the check, because the offer asks for prices by itself once the
        // history has come.
        sandbox.script(PRICES, {.body = prices});
        check(R"({"result":true,"is_write_off":true,"balance":65,"write_off_end_day":30})");
        ASSERT_TRUE(support::eventually(Alert::isActive));
    }

    /// Runs `action` and waits until the reply that it asks for has been read.
    void awaitReply(const std::function<void()>& action) {
        const auto replies = [] { return Logger::buffer().count("Account API reply"); };
        // Earlier replies have left their lines in the log, so only a rise in the count tells of a
        // new one; it is read before the action so that a quick reply is not missed.
        const auto before = replies();
        action();
        ASSERT_TRUE(support::eventually([&] { return replies() > before; }));
    }

    Ptr<Container> box() const { return as<Container>(tirrasol::facade->childByName("alert")); }
    QString message() const { return as<TextField>(box()->childByName("message"))->text(); }

    Ptr<WriteOffOffer> offer;
    int historiesRead = 0;
    int purchases = 0;
};

TEST_F(WriteOffOfferTest, AsksForNoPricesUnlessASmallBalanceIsWrittenOff) {
    startUp();
    // A balance of 66 gets no offer, while the 65 in showOffer does. Order matters for the checks
    // below: the balance ends as the third reply's 5, and the end day stays the first reply's 9,
    // as no later one carries it.
    for (const char* history :
         {R"({"result":true,"is_write_off":true,"balance":66,"write_off_end_day":9})",
          R"({"result":true,"is_write_off":true,"balance":""})",
          R"({"result":true,"is_write_off":false,"balance":5})", R"({"is_write_off":true})", "<html>"})
        awaitReply([&] { check(history); });

    EXPECT_FALSE(Logger::buffer().contains(PRICES));
    EXPECT_EQ(historiesRead, 4) << "all but the reply that is no JSON";
    EXPECT_EQ(AppConfig::balance, 5);
    EXPECT_EQ(AppConfig::offEndDay, 9u);
}

TEST_F(WriteOffOfferTest, SellsTheFirstPackInTextOrderForTheWholeBalance) {
    startUp();
    AppConfig::user_id = 42;
    // With the clock moved on, the 259200 seconds left below show that expire counts from now and
    // is no point in time.
    Clock::advance(100s);
    // Keys compare as text, so 12 comes before 25 and 7, and pack 12 is sold although 7 is the
    // lowest number.
    showOffer(R"({"result":"1","prices":{"7":{"PRICE":7},"12":{"PRICE":"<b>90"},"25":{"PRICE":25}}})");
    EXPECT_TRUE(message().contains("30 days)")) << message().toStdString();
    EXPECT_TRUE(message().contains("just 65 TZC."));
    EXPECT_TRUE(message().contains("- <b>90 TZC)"));

    sandbox.script(PURCHASE, {.body = R"({"result":true,"params":{"status":1,"expire":259200}})"});
    awaitReply([&] { tap(box()->childByName("ok")); });

    // The price sent is the balance of 65, not the listed 90. The texts are compared, so the order
    // of fields counts too.
    EXPECT_EQ(sandbox.requests(PURCHASE).at(0).parameters["data"],
              R"({"id_user":42,"service":"vip","black_friday":true,"price":65,"id_pack":12})");
    EXPECT_EQ(AppCommonConfigNew::isVip, 1);
    EXPECT_EQ(AppCommonConfigNew::vipSecondsLeft(), 259200);
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(message(), trans(LangObjNew::buy_service_yes));
}

TEST_F(WriteOffOfferTest, NamesTheDaysByTheWordThatSuitsTheirCount) {
    startUp({800, 442}, "ru");
    // Were the two words the same, the cases below could not tell them apart.
    ASSERT_NE(trans(LangObjNew::days2), trans(LangObjNew::days5));
    const std::pair<int, QString> cases[] = {
        {1, LangObjNew::days2}, {2, LangObjNew::days5}, {5, LangObjNew::days5}, {30, LangObjNew::days5}};
    for (const auto& [count, word] : cases) {
        sandbox.script(PRICES, {.body = R"({"result":1,"prices":{"1":{"PRICE":90}}})"});
        check(QString(R"({"result":true,"is_write_off":true,"write_off_end_day":%1})").arg(count).toUtf8());
        ASSERT_TRUE(support::eventually(Alert::isActive));
        EXPECT_TRUE(message().contains(QString("%1 %2)").arg(count).arg(trans(word)))) << count;
        // Left open, this alert would satisfy the next pass's wait before its own offer came.
        Alert().close();
    }
}

TEST_F(WriteOffOfferTest, ARefusedPurchaseChangesNothing) {
    startUp();
    // A purchase needs both a true result and status 1, and a false "me" turns it down even then.
    for (const char* reply :
         {R"({"result":true,"params":{"status":0}})", R"({"params":{"status":1}})",
          R"({"result":true,"me":false,"params":{"status":1}})", R"({"result":true})", "<html>"}) {
        showOffer();
        sandbox.script(PURCHASE, {.body = reply});
        awaitReply([&] { tap(box()->childByName("ok")); });
        ASSERT_FALSE(Alert::isActive() || AppCommonConfigNew::isVip || purchases) << reply;
    }
}

TEST_F(WriteOffOfferTest, MakesNoOfferWithoutPricesOrOnceDisposed) {
    startUp();
    const auto checkAndAwaitPrices = [&](const QByteArray& prices, bool disposes) {
        // The hold leaves a gap between the price request and its reply, in which the offer can be
        // disposed of.
        sandbox.script(PRICES, {.body = prices, .hold = true});
        awaitReply([&] { check(R"({"result":true,"is_write_off":true})"); });
        if (disposes)
            offer->dispose();
        awaitReply([&] { sandbox.release(PRICES); });
        EXPECT_FALSE(Alert::isActive()) << prices.data();
    };
    // The text "true" is no success, while the sale above goes through with the text "1".
    checkAndAwaitPrices(R"({"result":"true","prices":{"1":{"PRICE":90}}})", false);
    checkAndAwaitPrices(R"({"result":true,"prices":{}})", false);
    checkAndAwaitPrices("<html>", false);
    checkAndAwaitPrices(R"({"result":true,"prices":{"1":{"PRICE":90}}})", true);
}

TEST_F(WriteOffOfferTest, KeepsItsButtonInsideTheBoxInEveryLanguage) {
    startUp();
    for (const QString lang : {"en", "ru", "cn", "pt", "de"}) {
        useLanguage(lang);
        showOffer();
        const auto skin = box()->children().front();
        const auto ok = box()->childByName("ok");
        // The gap below the button, the skin's height less the button's lower edge, has to lie
        // between 16 and 24.
        EXPECT_NEAR(skin->height() - ok->y() - ok->height(), 20, 4) << lang.toStdString();
        Alert().close();
    }
}

}  // namespace
}  // namespace screens
