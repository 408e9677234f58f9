#include <QSet>

#include "journeys/journey.h"
#include "platform/net/http.h"

namespace {

using support::Drop;
using support::Script;

constexpr auto BUY = "/store/buy";
constexpr auto INVENTORY = "/store/inventory";
constexpr auto CONSUME = "/store/consume";
constexpr auto ADD_BALANCE = "/mobile-api/add-balance";

/// The pack that a freshly opened shop has selected.
constexpr auto PACK = "tzc_30";
constexpr int COINS = 30;

/// Where the chain from buying to crediting is broken, and how.
struct Break {
    const char* name;
    const char* path;
    Script script;
    /// The client is killed while the reply is held; otherwise it ends normally.
    bool kill;
    /// The web service had credited the coins before the client ended.
    bool creditedBefore;
    /// The store still owns the purchase when the client ends, and the client has saved its credit record.
    bool ownedWithRecord = false;
    /// The next visit comes after a restart; otherwise the user leaves the shop and opens it again.
    bool restart = true;
};

const Break breaks[] = {
    {"CreditReplyLost", ADD_BALANCE, {.drop = Drop::AfterHandling}, false, true},
    {.name = "CreditReplyLostWithoutARestart",
     .path = ADD_BALANCE,
     .script = {.drop = Drop::AfterHandling},
     .kill = false,
     .creditedBefore = true,
     .restart = false},
    {"KilledAwaitingThePurchase", BUY, {.hold = true}, true, false},
    {"KilledAwaitingTheInventory", INVENTORY, {.hold = true}, true, false},
    {"KilledAwaitingTheConsumption", CONSUME, {.hold = true}, true, false},
    {.name = "KilledBeforeConsuming",
     .path = CONSUME,
     .script = {.hold = true, .drop = Drop::BeforeHandling},
     .kill = true,
     .creditedBefore = false,
     .ownedWithRecord = true},
    {"KilledBeforeCrediting", ADD_BALANCE, {.hold = true, .drop = Drop::BeforeHandling}, true, false},
    {"KilledAfterCrediting", ADD_BALANCE, {.hold = true}, true, true},
};

void PrintTo(const Break& cut, std::ostream* out) {
    *out << cut.name;
}

class Shop : public Journey, public testing::WithParamInterface<Break> {
protected:
    /// The coin balance in the panel of `screen`; 0 while none is shown.
    int shownBalance(const QString& screen) { return text(screen + "/balance").toInt(); }
    bool showsBalance(const QString& screen, int coins) {
        return support::eventually([&] { return shownBalance(screen) == coins; });
    }

    /// The login stays in the form after a restart; only the password is asked again.
    void signInAgain() { play("tap password_field\ntype bottle\ntap login_btn\nwait RoomTypeView"); }
    void openShop() { play("tap charge_btn\nwait ChargeBalanceView/buy_btn"); }

    /// Buys the selected pack and stops the chain where `cut` says. The purchase's reply is held first, so
    /// that the step to break is scripted only after the inventory of the shop's arrival is done with.
    void buyAndBreak(const Break& cut) {
        sandbox.script(BUY, {.hold = true});
        play("tap ChargeBalanceView/buy_btn");
        EXPECT_EQ(awaitRequest(BUY).parameters["itemId"], PACK);
        if (cut.path != QString(BUY)) {
            const auto seen = int(sandbox.requests(cut.path).size());
            sandbox.script(cut.path, cut.script);
            sandbox.release(BUY);
            awaitRequest(cut.path, seen + 1);
        }
        if (cut.kill) {
            client->kill();
        } else if (!support::eventually([&] { return tookUpTheCreditReply(); })) {
            ADD_FAILURE() << "The client did not take up the lost reply";
        }
        sandbox.release(cut.path);
    }

    /// A failure logged, or the repeat's answer to the request that Qt sends again after a lost reply.
    bool tookUpTheCreditReply() const {
        const QString log = client->log();
        return log.contains("Add-balance failure") || log.contains("Add-balance refused");
    }

    /// The token of the purchase of `itemId` that the store owns; empty if it owns none.
    QString ownedToken(const QString& itemId) {
        using namespace platform;
        EXPECT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        Value reply;
        Http::fetch(HttpRequest::post(sandbox.url(INVENTORY), Value::record()),
                    {Owner::process(), [&](const HttpResponse& response) {
                         reply = parseJson(response.body).value_or(Value(nullptr));
                     }});
        EXPECT_TRUE(support::eventually([&] { return !reply.isAbsent(); }));
        for (const Value& owned : reply["purchases"].items()) {
            const Value data = parseJson(owned["purchaseData"].toText().toUtf8()).value_or(Value());
            if (data["itemId"].toText() == itemId)
                return data["purchaseToken"].toText();
        }
        return {};
    }

    /// The token of the one purchase that every add-balance request carries.
    QString creditedToken() {
        QSet<QString> orders;
        QString token;
        for (const support::SeenRequest& request : sandbox.requests(ADD_BALANCE)) {
            const platform::Value details =
                platform::parseJson(request.parameters["details"].toUtf8()).value();
            EXPECT_EQ(request.parameters["amount"], QString::number(COINS));
            orders.insert(details["orderId"].toText());
            token = details["purchaseToken"].toText();
        }
        EXPECT_EQ(orders.size(), 1) << QStringList(orders.begin(), orders.end()).join(", ");
        return token;
    }
};

TEST_P(Shop, TheNextVisitCreditsThePackExactlyOnce) {
    const Break& cut = GetParam();
    signIn();
    play("wait RoomTypeView");
    ASSERT_TRUE(support::eventually([&] { return shownBalance("RoomTypeView") > 0; }));
    const int before = shownBalance("RoomTypeView");
    openShop();
    buyAndBreak(cut);
    if (cut.ownedWithRecord) {
        const QString token = ownedToken(PACK);
        ASSERT_FALSE(token.isEmpty()) << "The store no longer owns " << PACK;
        EXPECT_TRUE(storedBytes().contains(token.toUtf8())) << "No credit record was saved";
    }

    if (cut.restart) {
        client->restart();
        signInAgain();
    } else {
        play("tap ChargeBalanceView/cancel_btn\ngone ChargeBalanceView");
    }
    openShop();
    EXPECT_TRUE(showsBalance("ChargeBalanceView", before + COINS))
        << "shown: " << shownBalance("ChargeBalanceView") << ", before: " << before;
    if (!cut.creditedBefore)
        play("wait alert/\"Your balance has been topped up\"\ntap alert/ok");
    const QString token = creditedToken();
    ASSERT_FALSE(token.isEmpty());
    // Once the web service has answered for it, the client keeps nothing that could send it again.
    EXPECT_TRUE(support::eventually([&] { return !storedBytes().contains(token.toUtf8()); }));

    // A further visit finds nothing left to credit.
    const auto credits = sandbox.requests(ADD_BALANCE).size();
    const auto inventories = int(sandbox.requests(INVENTORY).size());
    play("tap ChargeBalanceView/cancel_btn\ngone ChargeBalanceView");
    openShop();
    awaitRequest(INVENTORY, inventories + 1);
    play("sleep 500");
    EXPECT_EQ(shownBalance("ChargeBalanceView"), before + COINS);
    EXPECT_EQ(sandbox.requests(ADD_BALANCE).size(), credits);
}

INSTANTIATE_TEST_SUITE_P(Shop, Shop, testing::ValuesIn(breaks),
                         [](const testing::TestParamInfo<Break>& info) { return info.param.name; });

}  // namespace
