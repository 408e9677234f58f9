#include <deque>

#include <QDateTime>

#include "platform/device/sandbox_billing.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace platform {
namespace {

using support::eventually;
using support::Script;

constexpr const char* ALL_ANSWERS[] = {
    BillingEvent::SERVICE_READY,       BillingEvent::NOT_SUPPORTED,    BillingEvent::PURCHASE_SUCCEEDED,
    BillingEvent::PURCHASE_FAILED,     BillingEvent::INVENTORY_LOADED, BillingEvent::INVENTORY_FAILED,
    BillingEvent::CONSUME_SUCCEEDED,   BillingEvent::CONSUME_FAILED,   BillingEvent::ITEM_DETAILS_LOADED,
    BillingEvent::ITEM_DETAILS_FAILED,
};

/// "type itemId code", with the parts that are empty left out.
std::string summary(const BillingEvent& event) {
    std::string text = event.type();
    if (!event.itemId.isEmpty())
        text += " " + event.itemId.toStdString();
    if (event.errorCode != 0)
        text += " " + std::to_string(event.errorCode);
    return text;
}

QStringList itemsOf(const BillingEvent& event) {
    QStringList items;
    for (const Purchase& purchase : event.purchases)
        items.append(purchase.itemId);
    return items;
}

/// An owned purchase as the store itself hands it out, for tests that take it apart.
Value boughtAtTheStore(const support::Sandbox& store, const QString& itemId, const QString& payload = {}) {
    Value reply;
    Http::fetch(HttpRequest::post(store.url("/store/buy"),
                                  Value::record({{"itemId", itemId}, {"developerPayload", payload}})),
                {Owner::process(), [&](const HttpResponse& response) {
                     reply = parseJson(response.body).value_or(Value(nullptr));
                 }});
    EXPECT_TRUE(eventually([&] { return !reply.isAbsent(); }));
    return reply["purchase"];
}

Value owned(const QString& data, const QString& signature) {
    return Value::record({{"purchaseData", data}, {"signature", signature}});
}

QByteArray inventoryOf(const QList<Value>& purchases) {
    return toJson(Value::record({{"code", 0}, {"purchases", Value::list(purchases)}}));
}

class SandboxBillingTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        connect();
    }

    void connect() {
        billing = make<SandboxBilling>(sandbox.setting("TIRRASOL_BILLING_HOST"));
        for (const char* type : ALL_ANSWERS) {
            billing->on(type, Owner::process(),
                        [this](Event& event) { answers.push_back(dynamic_cast<BillingEvent&>(event)); });
        }
    }

    /// The one answer to `call`, which must come later and not within the call.
    BillingEvent answerTo(const std::function<void(SandboxBilling&)>& call) {
        call(*billing);
        EXPECT_TRUE(answers.empty()) << "answered within the call";
        if (!eventually([&] { return !answers.empty(); }))
            return BillingEvent("none");
        BillingEvent answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::string start(const QString& key) {
        return summary(answerTo([&](Billing& billing) { billing.start(key); }));
    }
    std::string buy(const QString& itemId) {
        return summary(answerTo([&](Billing& billing) { billing.buy(itemId); }));
    }
    std::string consume(const QString& itemId) {
        return summary(answerTo([&](Billing& billing) { billing.consume(itemId); }));
    }
    BillingEvent inventory() {
        return answerTo([](Billing& billing) { billing.loadInventory(); });
    }

    QString storeKey() const { return sandbox.setting("TIRRASOL_BILLING_KEY"); }

    support::Sandbox sandbox;
    Ptr<SandboxBilling> billing;
    std::deque<BillingEvent> answers;
};

TEST_F(SandboxBillingTest, BuysFindsAndConsumesPurchasesThatOutlastARestartOfTheStore) {
    EXPECT_TRUE(billing->isSupported());
    EXPECT_EQ(start(storeKey()), "billingServiceReady");
    const std::pair<const char*, const char*> purchases[] = {
        {"tzc_90", "purchaseSucceeded tzc_90"},
        {"tzc_300", "purchaseSucceeded tzc_300"},
        {"tzc_90", "purchaseFailed tzc_90 7"},
        {"tzc_5", "purchaseFailed tzc_5 4"},
    };
    for (const auto& [itemId, answer] : purchases)
        EXPECT_EQ(buy(itemId), answer);

    const QString key = storeKey();
    sandbox.restart();
    EXPECT_EQ(storeKey(), key);
    connect();
    EXPECT_EQ(start(storeKey()), "billingServiceReady");
    const BillingEvent found = inventory();
    ASSERT_EQ(summary(found), "inventoryLoaded");
    ASSERT_EQ(itemsOf(found), (QStringList{"tzc_90", "tzc_300"}));

    const Purchase& first = found.purchases[0];
    const Value data = parseJson(first.jsonData.toUtf8()).value_or(Value());
    EXPECT_EQ(data["itemId"].toText(), "tzc_90");
    EXPECT_EQ(data["orderId"].toText(), first.orderId);
    EXPECT_EQ(data["purchaseToken"].toText(), first.purchaseToken);
    EXPECT_EQ(first.itemType, "inapp");
    EXPECT_EQ(first.developerPayload, "");
    EXPECT_NEAR(first.purchaseTime, double(QDateTime::currentMSecsSinceEpoch()), 60'000);
    EXPECT_FALSE(first.signature.isEmpty());
    EXPECT_FALSE(first.orderId.isEmpty());
    EXPECT_NE(first.orderId, found.purchases[1].orderId);

    EXPECT_EQ(consume("tzc_90"), "consumeSucceeded tzc_90");
    EXPECT_EQ(consume("tzc_90"), "consumeFailed tzc_90 8");
    EXPECT_EQ(itemsOf(inventory()), QStringList{"tzc_300"});
    EXPECT_EQ(buy("tzc_90"), "purchaseSucceeded tzc_90");
    EXPECT_EQ(itemsOf(inventory()), (QStringList{"tzc_300", "tzc_90"}));
    EXPECT_TRUE(answers.empty());
}

TEST_F(SandboxBillingTest, ReportsOnlyPurchasesThatTheStoreSigned) {
    const support::Sandbox stranger;
    ASSERT_TRUE(Http::trustCertificates(stranger.caCertificate()));
    const Value genuine = boughtAtTheStore(sandbox, "tzc_30");
    const Value other = boughtAtTheStore(sandbox, "tzc_90");
    const Value foreign = boughtAtTheStore(stranger, "tzc_30");
    const QString data = genuine["purchaseData"].toText();
    const QString signature = genuine["signature"].toText();
    const QString forged = QString(data).replace("tzc_30", "tzc_1500");
    ASSERT_NE(forged, data);

    EXPECT_EQ(start(storeKey()), "billingServiceReady");
    sandbox.script("/store/inventory", {.body = inventoryOf({
                                            owned(forged, signature),
                                            owned(data, other["signature"].toText()),
                                            owned(data, "not Base64!"),
                                            owned(data, ""),
                                            owned(data + " ", signature),
                                            foreign,
                                            genuine,
                                        })});
    const BillingEvent found = inventory();
    ASSERT_EQ(itemsOf(found), QStringList{"tzc_30"});
    EXPECT_EQ(found.purchases[0].jsonData, data);
    EXPECT_EQ(found.purchases[0].signature, signature);

    const std::pair<const char*, Value> bought[] = {
        {"tzc_1500", owned(forged, signature)}, {"tzc_90", genuine}, {"tzc_30", foreign}};
    for (const auto& [itemId, purchase] : bought) {
        sandbox.script("/store/buy", {.body = toJson(Value::record({{"code", 0}, {"purchase", purchase}}))});
        EXPECT_EQ(buy(itemId), "purchaseFailed " + std::string(itemId) + " -1003");
    }

    // With the key of another store, nothing that this one sold counts.
    EXPECT_EQ(start(stranger.setting("TIRRASOL_BILLING_KEY")), "billingServiceReady");
    const BillingEvent seen = inventory();
    EXPECT_EQ(summary(seen), "inventoryLoaded");
    EXPECT_TRUE(seen.purchases.isEmpty());
}

// The client sends the purchase data on as a record that it writes itself; the signature holds only if that
// gives back the very bytes that the store signed.
TEST_F(SandboxBillingTest, PurchaseDataWritesBackToTheBytesThatTheStoreSigned) {
    const std::pair<const char*, QString> bought[] = {
        {"tzc_30", ""},
        {"tzc_90", R"(quote " backslash \ slash / </script> \u0041)"},
        {"tzc_150", "tab\tnewline\nreturn\r\x01\x1f\x7f"},
        {"tzc_300", "Ёжик café 中文 😀 \u2028\u2029 \uFEFF e\u0301"},
        {"tzc_600", R"({"nested":[1,2.5,true,null],"z":-0.0})"},
        {"gift_box", QString(300, QChar(0x263A))},
    };
    for (const auto& [itemId, payload] : bought)
        ASSERT_TRUE(boughtAtTheStore(sandbox, itemId, payload).isRecord()) << itemId;
    EXPECT_EQ(start(storeKey()), "billingServiceReady");
    const BillingEvent found = inventory();
    ASSERT_EQ(found.purchases.size(), std::size(bought));
    for (qsizetype i = 0; i < found.purchases.size(); ++i) {
        const Purchase& purchase = found.purchases[i];
        EXPECT_EQ(purchase.developerPayload, bought[i].second);
        const QByteArray signedBytes = purchase.jsonData.toUtf8();
        EXPECT_EQ(toJson(parseJson(signedBytes).value_or(Value())), signedBytes);
    }

    // Store data in the same form with what this store does not write itself.
    const QByteArray others[] = {
        R"({"a":0,"b":-1,"c":9007199254740993,"d":9223372036854775807,"e":-9223372036854775808})",
        R"({"acknowledged":false,"autoRenewing":true,"obfuscatedId":null,"quantity":1})",
        R"({"items":[{"id":"x","n":[]},{}],"note":"\u0000\u001f\b\f\n\r\t\"\\"})",
    };
    for (const QByteArray& text : others)
        EXPECT_EQ(toJson(parseJson(text).value_or(Value())), text);
}

TEST_F(SandboxBillingTest, PassesOnEachFailureWithItsCode) {
    struct Case {
        const char* path;
        Script script;
        std::function<void(Billing&)> call;
        const char* answer;
    };
    const auto buying = [](Billing& billing) { billing.buy("tzc_30"); };
    const auto loading = [](Billing& billing) { billing.loadInventory(); };
    const auto consuming = [](Billing& billing) { billing.consume("tzc_30"); };
    const Case cases[] = {
        {"/store/buy",
         {.body = R"({"code":-1005,"message":"Cancelled"})"},
         buying,
         "purchaseFailed tzc_30 -1005"},
        {"/store/buy", {.body = R"({"code":9454})"}, buying, "purchaseFailed tzc_30 9454"},
        {"/store/buy", {.status = 503}, buying, "purchaseFailed tzc_30 3"},
        {"/store/buy", {.body = "<html>"}, buying, "purchaseFailed tzc_30 -1002"},
        {"/store/buy", {.body = R"({"code":0})"}, buying, "purchaseFailed tzc_30 -1003"},
        {"/store/inventory", {.body = R"({"code":6,"message":"Down"})"}, loading, "inventoryFailed 6"},
        {"/store/inventory", {.cutAfter = 5}, loading, "inventoryFailed 3"},
        {"/store/consume", {.body = R"({"code":-1010})"}, consuming, "consumeFailed tzc_30 -1010"},
        {"/store/consume", {.body = R"({"code":"0"})"}, consuming, "consumeFailed tzc_30 -1002"},
    };
    EXPECT_EQ(start(storeKey()), "billingServiceReady");
    for (const Case& failure : cases) {
        sandbox.script(failure.path, failure.script);
        EXPECT_EQ(summary(answerTo(failure.call)), failure.answer) << failure.path << " " << failure.answer;
    }
    sandbox.script("/store/buy", {.body = R"({"code":-1005,"message":"Cancelled"})"});
    EXPECT_EQ(answerTo(buying).errorText, "Cancelled");
    EXPECT_EQ(buy("tzc_30"), "purchaseSucceeded tzc_30");
}

TEST_F(SandboxBillingTest, AsksTheStoreNothingUntilStartedWithAnRsa2048Key) {
    const QString key = storeKey();
    const QString notKeys[] = {"", "not Base64!", key.left(300), key + "AAAA",
                               QByteArray(32, '\1').toBase64()};
    for (const QString& notKey : notKeys)
        EXPECT_FALSE(SandboxBilling::isPublicKey(notKey)) << notKey;
    EXPECT_TRUE(SandboxBilling::isPublicKey(key));

    EXPECT_EQ(buy("tzc_30"), "purchaseFailed tzc_30 3");
    EXPECT_EQ(start("not Base64!"), "billingServiceNotSupported");
    EXPECT_EQ(summary(inventory()), "inventoryFailed 3");
    EXPECT_EQ(consume("tzc_30"), "consumeFailed tzc_30 3");
    EXPECT_TRUE(sandbox.requests().isEmpty());

    // An answer is dropped with the service that was to give it.
    EXPECT_EQ(start(key), "billingServiceReady");
    billing->buy("tzc_30");
    billing.reset();
    EXPECT_TRUE(eventually([&] { return sandbox.requests("/store/buy").size() == 1; }));
    Application::runUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace platform
