/*
 * Talks to a store over HTTPS and turns its replies into billing events. `start` reads the public
 * key and contacts no server; the key it keeps decides whether later requests are sent at all.
 * Every request goes through `ask`, which hands a uniform answer to the reader for that operation,
 * and the reader dispatches the event. Purchases, whether just bought or listed as owned, are
 * reported only after `verified` has checked their signature with that key.
 */
#include "platform/device/sandbox_billing.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "platform/base/event_loop.h"
#include "platform/base/json.h"
#include "platform/base/log.h"

namespace platform {
namespace {

constexpr int KEY_BITS = 2048;

/// The store's own codes come as they are; these stand for what went wrong before an answer was read.
constexpr int SERVICE_UNAVAILABLE = 3;
constexpr int BAD_RESPONSE = -1002;
constexpr int VERIFICATION_FAILED = -1003;

std::optional<QByteArray> fromBase64(const QString& text) {
    // Decoding stops at the first illegal character instead of skipping it, so damaged text gives
    // no bytes rather than wrong ones.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::optional(std::move(decoded.decoded)) : std::nullopt;
}

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

std::shared_ptr<EVP_PKEY> readPublicKey(const QString& base64) {
    const std::optional<QByteArray> der = fromBase64(base64);
    if (!der)
        return nullptr;
    const unsigned char* end = bytesOf(*der);
    std::shared_ptr<EVP_PKEY> key(d2i_PUBKEY(nullptr, &end, der->size()), EVP_PKEY_free);
    // Reading the key moves `end` past what was consumed; it must land exactly at the end, so
    // extra bytes after a valid key are refused. The key must also be RSA of exactly KEY_BITS
    // bits.
    const bool fits = key && end == bytesOf(*der) + der->size() &&
                      EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_RSA &&
                      EVP_PKEY_get_bits(key.get()) == KEY_BITS;
    return fits ? key : nullptr;
}

/// RSA with PKCS #1 v1.5 padding over SHA-256.
bool signs(EVP_PKEY* key, const QByteArray& data, const QString& base64Signature) {
    const std::optional<QByteArray> signature = fromBase64(base64Signature);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The order matters: key, signature and context are tested before they are used. OpenSSL
    // returns 1 for a match, but 0 or a negative number otherwise, so a mere test for nonzero
    // would take some errors for success.
    return key && signature && context &&
           EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1 &&
           EVP_DigestVerify(context.get(), bytesOf(*signature), signature->size(), bytesOf(data),
                            data.size()) == 1;
}

SandboxBilling::Answer readAnswer(const HttpResponse& response) {
    if (!response.ok())
        return {SERVICE_UNAVAILABLE, response.error};
    const std::optional<Value> reply = parseJson(response.body);
    // A reply that is no record has no "code" either, so a JSON list or bare text ends here too.
    // The readers take code 0 as success and any other as failure.
    if (!reply || !(*reply)["code"].isNumber())
        return {BAD_RESPONSE, "The store's answer cannot be read"};
    return {(*reply)["code"].toInt(), (*reply)["message"].toText(), *reply};
}

BillingEvent eventOf(std::string_view type, const QString& itemId, int code = 0, const QString& text = {}) {
    BillingEvent event(type);
    event.itemId = itemId;
    event.errorCode = code;
    event.errorText = text;
    return event;
}

}  // namespace

bool SandboxBilling::isPublicKey(const QString& publicKey) {
    return readPublicKey(publicKey) != nullptr;
}

void SandboxBilling::start(const QString& publicKey) {
    // A key that cannot be read leaves `key_` null, even after an earlier successful start, and
    // later requests then fail with SERVICE_UNAVAILABLE.
    key_ = readPublicKey(publicKey);
    answer(BillingEvent(key_ ? BillingEvent::SERVICE_READY : BillingEvent::NOT_SUPPORTED));
}

void SandboxBilling::loadInventory() {
    ask("inventory", {}, &SandboxBilling::onInventory);
}

void SandboxBilling::buy(const QString& itemId) {
    ask("buy", itemId, &SandboxBilling::onBought);
}

void SandboxBilling::consume(const QString& itemId) {
    ask("consume", itemId, &SandboxBilling::onConsumed);
}

// `read` runs exactly once per answer and gets `itemId` back, since the store's reply need not
// name it. Readers dispatch directly because both paths below call them from the event loop.
void SandboxBilling::ask(const QString& operation, const QString& itemId, Reader read) {
    if (!key_) {
        // Calling the reader at once would dispatch the failure within the caller's own call,
        // which the base class rules out.
        postToEventLoop(
            {this, [this, itemId, read] {
                 (this->*read)(itemId, {SERVICE_UNAVAILABLE, "The billing service has not started"});
             }});
        return;
    }
    // The inventory request names no item and sends an empty record.
    const Value fields = itemId.isEmpty() ? Value::record() : Value::record({{"itemId", itemId}});
    Http::fetch(HttpRequest::post("https://" + host_ + "/store/" + operation, fields),
                {this, [this, itemId, read](const HttpResponse& response) {
                     (this->*read)(itemId, readAnswer(response));
                 }});
}

void SandboxBilling::onBought(const QString& itemId, const Answer& answer) {
    if (answer.code != 0)
        return dispatch(eventOf(BillingEvent::PURCHASE_FAILED, itemId, answer.code, answer.text));
    const std::optional<Purchase> purchase = verified(answer.reply["purchase"]);
    // A good signature proves only that the store sold something. If "a" was asked for and the
    // signed data names "b", the answer is PURCHASE_FAILED with code -1003.
    if (!purchase || purchase->itemId != itemId)
        return dispatch(eventOf(BillingEvent::PURCHASE_FAILED, itemId, VERIFICATION_FAILED,
                                "The purchase does not bear the store's signature"));
    dispatch(eventOf(BillingEvent::PURCHASE_SUCCEEDED, itemId));
}

void SandboxBilling::onInventory(const QString&, const Answer& answer) {
    if (answer.code != 0)
        return dispatch(eventOf(BillingEvent::INVENTORY_FAILED, {}, answer.code, answer.text));
    BillingEvent loaded(BillingEvent::INVENTORY_LOADED);
    // Each purchase stands alone: one that fails is logged and left out, and the rest still load.
    // A reply without a list of purchases gives a loaded inventory that is empty.
    for (const Value& owned : answer.reply["purchases"].items()) {
        if (const std::optional<Purchase> purchase = verified(owned))
            loaded.purchases.append(*purchase);
        else
            writeLog("billing: an owned purchase without the store's signature is left out");
    }
    dispatch(loaded);
}

void SandboxBilling::onConsumed(const QString& itemId, const Answer& answer) {
    dispatch(answer.code == 0 ? eventOf(BillingEvent::CONSUME_SUCCEEDED, itemId)
                              : eventOf(BillingEvent::CONSUME_FAILED, itemId, answer.code, answer.text));
}

/// The purchase's fields are read from its signed data alone, never from beside it.
std::optional<Purchase> SandboxBilling::verified(const Value& owned) const {
    // The signature covers these exact bytes, so they are checked as received, before any parsing;
    // writing the JSON anew could change spacing or escapes and break the match. A missing field
    // reads as empty text.
    const QByteArray data = owned["purchaseData"].toText().toUtf8();
    const QString signature = owned["signature"].toText();
    if (!signs(key_.get(), data, signature))
        return std::nullopt;
    // Data that is signed but not readable as JSON becomes an absent value, whose "itemId" is no
    // text, so the next test refuses it.
    const Value fields = parseJson(data).value_or(Value());
    if (!fields["itemId"].isText() || fields["itemId"].toText().isEmpty())
        return std::nullopt;
    return Purchase{
        .developerPayload = fields["developerPayload"].toText(),
        .itemId = fields["itemId"].toText(),
        .itemType = fields["itemType"].toText(),
        .jsonData = QString::fromUtf8(data),
        .orderId = fields["orderId"].toText(),
        .purchaseTime = fields["purchaseTime"].toNumber(),
        .purchaseToken = fields["purchaseToken"].toText(),
        .signature = signature,
    };
}

void SandboxBilling::answer(const BillingEvent& event) {
    // The event is captured by copy because the caller's object is gone by the time the loop runs
    // this.
    postToEventLoop({this, [this, event] { dispatch(BillingEvent(event)); }});
}

}  // namespace platform
