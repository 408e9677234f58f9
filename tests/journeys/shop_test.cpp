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
constexpr auto SESSION = "/ajax/auth/2.php";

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

class ShopJourney : public Journey {
protected:
    /// The coin balance in the panel of `screen`; 0 while none is shown.
    int shownBalance(const QString& screen) { return text(screen + "/balance").toInt(); }
    bool showsBalance(const QString& screen, int coins) {
        return support::eventually([&] { return shownBalance(screen) == coins; });
    }

    /// The login stays in the form after a restart; only the password is asked again.
    void signInAgain() { play("tap password_field\ntype bottle\ntap login_btn\nwait RoomTypeView"); }
    void openShop() { play("tap charge_btn\nwait ChargeBalanceView/buy_btn"); }
    void leaveShop() { play("tap ChargeBalanceView/cancel_btn\ngone ChargeBalanceView"); }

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

    /// The credit records that the add-balance requests carried, in the order sent.
    QList<platform::Value> creditRecords() {
        QList<platform::Value> records;
        for (const support::SeenRequest& request : sandbox.requests(ADD_BALANCE)) {
            EXPECT_EQ(request.parameters["amount"], QString::number(COINS));
            records.append(platform::parseJson(request.parameters["details"].toUtf8()).value());
        }
        return records;
    }
};

class Shop : public ShopJourney, public testing::WithParamInterface<Break> {
protected:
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

    /// The record of the one purchase that every add-balance request carries.
    platform::Value creditedRecord() {
        QSet<QString> orders;
        platform::Value record;
        for (const platform::Value& details : creditRecords()) {
            orders.insert(details["orderId"].toText());
            record = details;
        }
        EXPECT_EQ(orders.size(), 1) << QStringList(orders.begin(), orders.end()).join(", ");
        return record;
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
        // The record tells whose it is without the id that signs its user in.
        const QString userId = awaitRequest(SESSION, 2).parameters["site_session_id"];
        ASSERT_FALSE(userId.isEmpty());
        EXPECT_FALSE(storedBytes().contains(userId.toUtf8())) << "The buyer's id is stored";
    }

    if (cut.restart) {
        client->restart();
        signInAgain();
    } else {
        leaveShop();
    }
    openShop();
    EXPECT_TRUE(showsBalance("ChargeBalanceView", before + COINS))
        << "shown: " << shownBalance("ChargeBalanceView") << ", before: " << before;
    if (!cut.creditedBefore)
        play("wait alert/\"Your balance has been topped up\"\ntap alert/ok");
    const platform::Value credited = creditedRecord();
    const QByteArray order = credited["orderId"].toText().toUtf8();
    const QByteArray token = credited["purchaseToken"].toText().toUtf8();
    ASSERT_FALSE(order.isEmpty());
    // Once the web service has answered for it, the client keeps no record that could send it again.
    EXPECT_TRUE(support::eventually([&] { return !storedBytes().contains(order); }));

    // A further visit finds nothing left to credit, and once the store no longer lists the purchase, the
    // client forgets it altogether.
    const auto credits = sandbox.requests(ADD_BALANCE).size();
    const auto inventories = int(sandbox.requests(INVENTORY).size());
    leaveShop();
    openShop();
    awaitRequest(INVENTORY, inventories + 1);
    EXPECT_TRUE(support::eventually([&] { return !storedBytes().contains(token); }));
    play("sleep 500");
    EXPECT_EQ(shownBalance("ChargeBalanceView"), before + COINS);
    EXPECT_EQ(sandbox.requests(ADD_BALANCE).size(), credits);
}

/// The store consumes by item. A load answered from before the first pack's consume, but received after it
/// and after a second purchase of the same pack, must not have that second purchase consumed in the first's
/// name.
TEST_F(ShopJourney, AnInventoryHeldAcrossAConsumeAndASecondPurchaseCreditsBothPacksOnce) {
    signIn();
    play("wait RoomTypeView");
    ASSERT_TRUE(support::eventually([&] { return shownBalance("RoomTypeView") > 0; }));
    const int before = shownBalance("RoomTypeView");
    openShop();

    // The consume waits at the store before it takes effect, and meanwhile a load is answered and held.
    sandbox.script(CONSUME, {.holdBefore = true});
    play("tap ChargeBalanceView/buy_btn");
    awaitRequest(CONSUME);
    const QString first = ownedToken(PACK);
    ASSERT_FALSE(first.isEmpty());
    const auto loads = int(sandbox.requests(INVENTORY).size());
    sandbox.script(INVENTORY, {.hold = true});
    leaveShop();
    openShop();
    awaitRequest(INVENTORY, loads + 1);

    sandbox.release(CONSUME);
    play("wait alert/\"Your balance has been topped up\"\ntap alert/ok");
    play("tap ChargeBalanceView/buy_btn");
    ASSERT_TRUE(support::eventually([&] {
        const QString owned = ownedToken(PACK);
        return !owned.isEmpty() && owned != first;
    })) << "The store did not sell the pack again";
    const QString second = ownedToken(PACK);
    sandbox.release(INVENTORY);

    EXPECT_TRUE(showsBalance("ChargeBalanceView", before + 2 * COINS))
        << "shown: " << shownBalance("ChargeBalanceView") << ", before: " << before;
    play("wait alert/\"Your balance has been topped up\"\ntap alert/ok");
    QStringList tokens;
    for (const platform::Value& record : creditRecords())
        tokens << record["purchaseToken"].toText();
    EXPECT_EQ(tokens, (QStringList{first, second}));
    EXPECT_TRUE(ownedToken(PACK).isEmpty());

    // Nothing is sent again, and once the store lists neither purchase, nothing of them is kept.
    const auto credits = sandbox.requests(ADD_BALANCE).size();
    const auto inventories = int(sandbox.requests(INVENTORY).size());
    leaveShop();
    openShop();
    awaitRequest(INVENTORY, inventories + 1);
    EXPECT_TRUE(support::eventually([&] {
        const QByteArray stored = storedBytes();
        return !stored.contains(first.toUtf8()) && !stored.contains(second.toUtf8());
    }));
    play("sleep 500");
    EXPECT_EQ(shownBalance("ChargeBalanceView"), before + 2 * COINS);
    EXPECT_EQ(sandbox.requests(ADD_BALANCE).size(), credits);
}

INSTANTIATE_TEST_SUITE_P(Shop, Shop, testing::ValuesIn(breaks),
                         [](const testing::TestParamInfo<Break>& info) { return info.param.name; });

}  // namespace
