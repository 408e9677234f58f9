#include "screens/shop/coin_billing.h"

#include <QDateTime>

#include "account/api/api_reply.h"
#include "account/api/auth_api_tirrasol.h"
#include "account/api/signature.h"
#include "core/log/logger.h"
#include "core/log/without_secrets.h"
#include "core/settings.h"
#include "core/storage/mshared_object.h"
#include "platform/base/json.h"
#include "screens/base/shortcuts.h"
#include "screens/shop/coin_packs.h"
#include "screens/shop/pending_credits.h"

namespace screens {
namespace {

constexpr auto PAY_SYSTEM = "googleplay";

/// What a failed purchase tells the user; a code that is missing here shows nothing.
const QMap<int, const QString*>& purchaseFailureTexts() {
    static const QMap<int, const QString*> texts = {
        {-1010, &LangObjNew::and_appbilling_invalidconsumption},
        {-1009, &LangObjNew::and_appbilling_subscrnotavailable},
        {-1008, &LangObjNew::and_appbilling_unknownerror},
        {-1007, &LangObjNew::and_appbilling_missingtoken},
        {-1006, &LangObjNew::and_appbilling_unknownpurchaseresp},
        {-1005, &LangObjNew::and_appbilling_canceltransaction},
        {-1004, &LangObjNew::and_appbilling_sendintentfail},
        {-1003, &LangObjNew::and_appbilling_verifyfail},
        {-1002, &LangObjNew::and_appbilling_badrsponse},
        {-1001, &LangObjNew::and_appbilling_remoteexception},
        {2, &LangObjNew::and_appbilling_unknownserverresp},
        {3, &LangObjNew::and_appbilling_servicenotavailable},
        {4, &LangObjNew::and_appbilling_itemnotavailable},
        {7, &LangObjNew::and_appbilling_alreadyowned},
        {8, &LangObjNew::and_appbilling_itemnotowned},
        {4040, &LangObjNew::and_appbilling_consumenotload},
        {9454, &LangObjNew::and_appbilling_purchaseprogress},
    };
    return texts;
}

/// The answers after which the web service will never credit the purchase again: credited now, credited
/// before, or refused as forged.
bool isFinal(int code) {
    return code == ApiReply::SUCCESS || code == ApiReply::TRANSACTION_EXISTS ||
           code == CoinBilling::PURCHASE_HACKED;
}

QSet<QString> tokensOf(const QList<Purchase>& owned) {
    QSet<QString> tokens;
    for (const Purchase& purchase : owned)
        tokens.insert(purchase.purchaseToken);
    return tokens;
}

void storePayTime() {
    const auto store = MSharedObject::getLocal(AppConfig::APP_ID);
    store->data.set(AppConfig::paytime_key, int(QDateTime::currentMSecsSinceEpoch() % 1000));
    store->flush();
}

}  // namespace

CoinBilling& CoinBilling::instance() {
    static Ptr<CoinBilling> state;
    static Weak<Billing> service;
    if (!state || service.lock().get() != &Billing::current()) {
        state = make<CoinBilling>();
        service = share(&Billing::current());
    }
    return *state;
}

void CoinBilling::createBillingService() {
    if (!isSupported() || created_)
        return;
    created_ = true;
    listen(Billing::current());
    Billing::current().start(settings().billingKey);
}

void CoinBilling::listen(Billing& billing) {
    billing.on(BillingEvent::SERVICE_READY, this, &CoinBilling::onServiceReady);
    billing.on(BillingEvent::NOT_SUPPORTED, this, &CoinBilling::onLogOnly);
    billing.on(BillingEvent::PURCHASE_SUCCEEDED, this, &CoinBilling::onPurchaseSucceeded);
    billing.on(BillingEvent::PURCHASE_FAILED, this, &CoinBilling::onPurchaseFailed);
    billing.on(BillingEvent::INVENTORY_LOADED, this, &CoinBilling::onInventoryLoaded);
    billing.on(BillingEvent::INVENTORY_FAILED, this, &CoinBilling::onInventoryFailed);
    billing.on(BillingEvent::CONSUME_SUCCEEDED, this, &CoinBilling::onConsumeSucceeded);
    billing.on(BillingEvent::CONSUME_FAILED, this, &CoinBilling::onConsumeFailed);
    billing.on(BillingEvent::ITEM_DETAILS_LOADED, this, &CoinBilling::onLogOnly);
    billing.on(BillingEvent::ITEM_DETAILS_FAILED, this, &CoinBilling::onLogOnly);
}

void CoinBilling::reloadInventory() {
    if (!loadInventoryEventHandled_)
        return;
    loadInventoryEventHandled_ = false;
    Billing::current().loadInventory();
}

void CoinBilling::buy(const QString& itemId) {
    if (isSupported())
        Billing::current().buy(itemId);
}

void CoinBilling::consumeChosen(const Value& record) {
    if (selectedObj_.isPresent())
        return Logger::ttrace("Billing: a purchase is being consumed already");
    // The list's caption is no part of the record.
    Value chosen = Value::record();
    for (const auto& [key, value] : record.fields()) {
        if (key != "label")
            chosen.set(key, value);
    }
    consume(chosen);
}

Value CoinBilling::creditRecord(const Purchase& purchase) {
    return Value::record({{"developerPayload", purchase.developerPayload},
                          {"itemId", purchase.itemId},
                          {"itemType", purchase.itemType},
                          {"jsonData", parseJson(purchase.jsonData.toUtf8()).value_or(Value())},
                          {"orderId", purchase.orderId},
                          {"purchaseTime", purchase.purchaseTime},
                          {"purchaseToken", purchase.purchaseToken},
                          {"signature", purchase.signature},
                          {"app", AppConfig::PCKG_NAME}});
}

void CoinBilling::onServiceReady() {
    Logger::ttrace("Billing service ready");
    reloadInventory();
}

void CoinBilling::onPurchaseSucceeded() {
    itemPurchased_ = true;
    // The answer to a load that is already under way may have been given before this purchase.
    if (!loadInventoryEventHandled_)
        purchaseMayBeMissing_ = true;
    reloadInventory();
}

void CoinBilling::onPurchaseFailed(const BillingEvent& event) {
    Logger::ttrace(QString("Purchase failed: %1 %2").arg(event.errorCode).arg(event.errorText));
    if (const auto text = purchaseFailureTexts().value(event.errorCode))
        alert(trans(*text));
}

void CoinBilling::onInventoryLoaded(const BillingEvent& event) {
    loadInventoryEventHandled_ = true;
    takeUpInventory(event.purchases);
    doubtful_.clear();
    // A purchase missing from this answer is found by the next load: now if nothing is being consumed, or
    // else once the user has seen this credit.
    if (purchaseMayBeMissing_ && !selectedObj_.isPresent()) {
        purchaseMayBeMissing_ = false;
        reloadInventory();
    }
}

void CoinBilling::takeUpInventory(const QList<Purchase>& owned) {
    const QSet<QString> listed = tokensOf(owned);
    PendingCredits::forgetConsumedExcept(listed);
    consumedHere_.intersect(listed);
    resendCredits(listed);

    // A purchase of anything else has no amount to credit, so it stays at the store untouched. Nor is one
    // consumed again that this answer lists only because the store worked it out before the consume: the
    // store would take a newer purchase of the same pack in its place.
    QList<Purchase> packs;
    for (const Purchase& purchase : owned) {
        if (!findPack(purchase.itemId))
            Logger::ttrace("Billing: left unconsumed, not a coin pack: " + purchase.itemId);
        else if (mayConsume(purchase.purchaseToken))
            packs.append(purchase);
    }
    // The first pack is being consumed now, or is already in flight; the others wait for later loads.
    purchasesLength_ = std::max(int(packs.size()) - 1, 0);
    if (!itemPurchased_ && packs.isEmpty())
        return;
    itemPurchased_ = false;
    if (packs.isEmpty())
        return;
    if (selectedObj_.isPresent())
        return Logger::ttrace("Billing: a purchase is being consumed already");
    consume(creditRecord(packs.first()));
}

void CoinBilling::resendCredits(const QSet<QString>& listed) {
    for (const Value& record : PendingCredits::of(AppConfig::site_session_id)) {
        const QString token = PendingCredits::tokenOf(record);
        const bool atStore = listed.contains(token) && !isConsumed(token);
        const bool consuming = PendingCredits::tokenOf(selectedObj_) == token;
        if (!atStore && !consuming && !sending_.contains(token))
            tryTransferMoney(record);
    }
}

bool CoinBilling::isConsumed(const QString& purchaseToken) const {
    return consumedHere_.contains(purchaseToken) || PendingCredits::isConsumed(purchaseToken);
}

bool CoinBilling::mayConsume(const QString& purchaseToken) const {
    return !isConsumed(purchaseToken) && !sending_.contains(purchaseToken) &&
           !doubtful_.contains(purchaseToken);
}

void CoinBilling::consume(const Value& record) {
    // The store would take whichever purchase of the pack it owns now, perhaps a newer one.
    if (!mayConsume(PendingCredits::tokenOf(record)))
        return Logger::ttrace("Billing: consumed already, or on its way: " + record["itemId"].toText());
    // Without its record on disk a consumed purchase could be lost, so it stays owned for a later load.
    if (!PendingCredits::keep(record, AppConfig::site_session_id)) {
        Logger::ttrace("Billing: the credit record could not be saved; not consuming " +
                       record["itemId"].toText());
        return alert(trans(LangObjNew::and_chargeform_consume_failed));
    }
    selectedObj_ = record;
    Billing::current().consume(record["itemId"].toText());
}

void CoinBilling::onInventoryFailed() {
    loadInventoryEventHandled_ = true;
    itemPurchased_ = false;
    purchaseMayBeMissing_ = false;
    doubtful_.clear();
    alert(trans(LangObjNew::and_chargeform_loadinventory_failed));
}

void CoinBilling::onConsumeSucceeded(const BillingEvent& event) {
    const Value record = std::exchange(selectedObj_, Value());
    // The record stays kept: the next inventory consumes it again while it is owned, or sends it once not.
    if (!record.isPresent() || record["itemId"].toText() != event.itemId)
        return Logger::ttrace("Billing: consumed what was not asked for: " + event.itemId);
    // Before the credit, and on disk: an answer worked out before this consume may still list it.
    consumedHere_.insert(PendingCredits::tokenOf(record));
    PendingCredits::markConsumed(PendingCredits::tokenOf(record));
    tryTransferMoney(record);
}

void CoinBilling::onConsumeFailed(const BillingEvent& event) {
    Logger::ttrace(QString("Consume failed: %1 %2").arg(event.errorCode).arg(event.errorText));
    // Still owned, so the next inventory takes it up again; unless the store consumed it all the same and
    // only its answer was lost, which the load under way, if any, may have been worked out before.
    if (!loadInventoryEventHandled_ && selectedObj_.isPresent())
        doubtful_.insert(PendingCredits::tokenOf(selectedObj_));
    selectedObj_ = Value();
    alert(trans(LangObjNew::and_chargeform_consume_failed));
}

void CoinBilling::onLogOnly(const BillingEvent& event) {
    Logger::ttrace(QString("Billing: %1 %2").arg(QString::fromUtf8(event.type())).arg(event.errorText));
}

/// The user who was signed in when the purchase was consumed, though somebody else may be by now. A record
/// of an earlier run is sent only while its own user is signed in.
QString CoinBilling::creditedUser(const QString& purchaseToken) {
    const QString user = PendingCredits::userOf(purchaseToken);
    return user.isEmpty() ? AppConfig::site_session_id : user;
}

void CoinBilling::tryTransferMoney(const Value& record) {
    const CoinPack* pack = findPack(record["itemId"].toText());
    const QString token = PendingCredits::tokenOf(record);
    if (!pack)
        return Logger::ttrace("Billing: no coin pack " + record["itemId"].toText());
    sending_.insert(token);
    const Value fields = withSignature(Value::record({{"amount", QString::number(pack->amount)},
                                                      {"userid", creditedUser(token)},
                                                      {"details", QString::fromUtf8(toJson(record))},
                                                      {"pay_system", PAY_SYSTEM},
                                                      {"aff", AppConfig::site_type}}));
    Logger::ttrace("Add-balance request for " + pack->itemId);
    Http::fetch(HttpRequest::post(AppConfig::getAddBalanceUrl(), fields),
                {this, [this, token](const HttpResponse& reply) { onTransferHandler(token, reply); }});
}

void CoinBilling::onTransferHandler(const QString& purchaseToken, const HttpResponse& reply) {
    sending_.remove(purchaseToken);
    if (!reply.ok())
        return Logger::ttrace("Add-balance failure: " + reply.error);
    const ApiReply answer(reply.text());
    if (!answer.isJson())
        return alert(textOfCode(AppConfig::LOGIN_INFO, ApiReply::SERVER_ERROR));
    if (!answer.hasError())
        return Logger::ttrace("Add-balance reply without a result: " + withoutSecrets(reply.text()));

    const int code = answer.code();
    if (isFinal(code))
        PendingCredits::remove(purchaseToken);
    if (code == PURCHASE_HACKED)
        alert(textOfCode(AppConfig::LOGIN_INFO, PURCHASE_HACKED));
    else if (code != ApiReply::SUCCESS)
        Logger::ttrace(QString("Add-balance refused with code %1").arg(code));
    else
        onCredited();
}

void CoinBilling::onCredited() {
    refreshBalance();
    storePayTime();
    tirrasol::facade->showAlert(trans(LangObjNew::and_chargeform_consume_succeded),
                                {this, &CoinBilling::onChargeSuccessHandler});
}

void CoinBilling::refreshBalance() {
    if (const auto panel = panel_.lock(); panel && panel->stage())
        return panel->getBalance();
    // The shop has been left: the balance is still fetched, so that the screens after it show it.
    const auto api = make<AuthAPITirrasol>(AuthAPITirrasol::Report{this, &CoinBilling::onBalanceReply});
    api->checkBalance(Value::record({{"userid", AppConfig::site_session_id}}));
}

void CoinBilling::onBalanceReply(const QString& text) {
    const ApiReply reply(text);
    if (!reply["error"].isRecord() ||
        (reply["error"]["code"].isPresent() && reply.code() != ApiReply::SUCCESS))
        return Logger::ttrace("Billing: balance not read");
    AppConfig::balance = reply["balance"].toNumber();
}

void CoinBilling::onChargeSuccessHandler() {
    const bool more = purchasesLength_ > 0 || std::exchange(purchaseMayBeMissing_, false);
    if (more && isSupported() && created_)
        reloadInventory();
}

}  // namespace screens
