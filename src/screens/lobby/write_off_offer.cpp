/*
 * Reads the payment history, and for a written-off balance that is small enough fetches the VIP
 * prices, shows the offer and buys the pack when the user accepts. Control passes from `check`
 * through `onHistory`, `onPrices` and `buy` to `onPurchase`, each started by the answer before it.
 * The balance and the remaining days travel through `AppConfig`, which `onHistory` updates before
 * the offer text and the purchase read them.
 */
#include "screens/lobby/write_off_offer.h"

#include "core/config/config_loader.h"
#include "core/config/errors_info.h"
#include "core/log/logger.h"
#include "core/log/without_secrets.h"
#include "core/utils/json_utils.h"
#include "platform/text/html.h"
#include "screens/base/shortcuts.h"
#include "ui/dialog/options.h"

namespace screens {
namespace {

constexpr int MAIN_SIZE = 24;
constexpr int NOTE_SIZE = 16;
constexpr uint32_t TEXT_HEIGHT = 206;
constexpr uint32_t BOX_WIDTH = 600;

QString paragraph(int size, const QString& text) {
    // Both places are filled in a single `arg` call, so a percent sign with a digit inside the
    // text is not taken for a placeholder. The text is escaped and shows as written, even if it
    // holds angle brackets.
    return QString(R"(<p align="center"><font face="Myriad Pro" size="%1" color="#FFFFFF" )"
                   R"(letterSpacing="0" kerning="0">%2</font></p>)")
        .arg(QString::number(size), escapeHtml(text));
}

QString coins(const QString& amount) {
    return amount + " " + trans(LangObjNew::currency_name);
}

QString days(uint count) {
    // 1 takes the first word form; 0 and everything from 2 up take the other.
    return QString::number(count) + " " + trans(count == 1 ? LangObjNew::days2 : LangObjNew::days5);
}

QString offerText(const QString& fullPrice) {
    // The price asked is the whole remaining balance, the same field that `buy` sends. The pack's
    // own price is merely quoted for comparison.
    const QString price = Value(AppConfig::balance).toText();
    const QString emptyLine = paragraph(NOTE_SIZE, "");
    return paragraph(MAIN_SIZE, trans(LangObjNew::balance_write_of_1)) +
           paragraph(NOTE_SIZE,
                     "(" + trans(LangObjNew::balance_write_of_2) + " " + days(AppConfig::offEndDay) + ")") +
           emptyLine +
           paragraph(MAIN_SIZE, trans(LangObjNew::balance_write_of_3) + " " + coins(price) + ".") +
           paragraph(NOTE_SIZE,
                     "(" + trans(LangObjNew::balance_write_of_4) + " - " + coins(fullPrice) + ")") +
           emptyLine + paragraph(MAIN_SIZE, trans(LangObjNew::balance_write_of_5));
}

Ptr<UIAlertOptions> offerStyle() {
    const auto style = ConfigLoader::getAlertOptions()->clone();
    // `offerText` returns markup, whose tags would otherwise appear as text.
    style->labelOptions->isHTML = true;
    style->labelOptions->labelHeight = TEXT_HEIGHT;
    style->labelOptions->textAlign = UILabelOptions::CENTER;
    style->containerOptions->containerWidth = BOX_WIDTH;
    return style;
}

}  // namespace

void WriteOffOffer::check() {
    history_ = makeClient(&WriteOffOffer::onHistory);
    history_->getHistoryPayment();
}

void WriteOffOffer::dispose() {
    // Each client is null until its step has been reached.
    if (history_)
        history_->destroy();
    if (prices_)
        prices_->dispose();
    if (purchase_)
        purchase_->destroy();
}

Ptr<AuthAPITirrasol> WriteOffOffer::makeClient(Reader reader) {
    return make<AuthAPITirrasol>(AuthAPITirrasol::Report{this, reader},
                                 AuthAPITirrasol::Report{this, &WriteOffOffer::logFailure});
}

void WriteOffOffer::onHistory(const QString& text) {
    const Value reply = parsePaymentReply(text);
    // An unreadable reply ends the check: `AppConfig` keeps its values and `historyRead_` is not
    // called.
    if (!reply.isPresent())
        return Logger::ttrace(ErrorsInfo::wrongJson);
    // The present value is handed over as the fallback for a reply that lacks the field.
    AppConfig::offEndDay =
        uint(JSONUtils::returnValue(reply, "write_off_end_day", AppConfig::offEndDay).toInt());
    AppConfig::balance = JSONUtils::returnValue(reply, "balance", AppConfig::balance).toInt();

    const bool isWrittenOff = reply["result"].isTruthy() && reply["is_write_off"].isTruthy();
    // Compares the balance just read, so it must come after the update. With a limit of 50, a
    // balance of 50 still gets the offer and 51 does not.
    if (isWrittenOff && AppConfig::balance <= AppConfig::maxEndPrice) {
        prices_ = make<RequestVip>(RequestVip::Report{this, &WriteOffOffer::onPrices});
        prices_->getData();
    }
    // Called without waiting for the prices, so the offer may appear over whatever the listener
    // shows next.
    historyRead_();
}

void WriteOffOffer::onPrices(const AnswerData& answer) {
    if (answer.error)
        return;
    // Logged before it is read, so an answer that turns out unusable is on record too.
    Logger::ttrace("Prices " + withoutSecrets(answer.result));
    const auto prices = VipPrices::read(answer.result);
    if (!prices || prices->packs.isEmpty())
        return;
    // The three-day pack is known by its place alone: the code relies on the service listing it
    // first.
    const VipPack& threeDays = prices->packs.first();
    // The id is copied into the callback, because `prices` is gone by the time the user answers.
    tirrasol::facade->showAlert(offerText(threeDays.price()),
                                {this, [this, id = threeDays.id.toInt()] { buy(id); }},
                                trans(LangObjNew::balance_write_of_6), offerStyle());
}

void WriteOffOffer::buy(int packId) {
    purchase_ = makeClient(&WriteOffOffer::onPurchase);
    purchase_->callBuyVip(Value::record({{"id_user", AppConfig::user_id},
                                         {"service", "vip"},
                                         {"black_friday", true},
                                         {"price", AppConfig::balance},
                                         {"id_pack", packId}}));
}

void WriteOffOffer::onPurchase(const QString& text) {
    const auto purchase = VipPurchase::read(text);
    // An answer without parameters is logged here, yet `isGranted` still decides whether anything
    // follows.
    if (purchase && !purchase->hasParams)
        Logger::ttrace(ErrorsInfo::wrongJson);
    if (!purchase || !purchase->isGranted())
        return;
    // The purchase is applied before the listener runs, so whatever the listener refreshes comes
    // after the change.
    purchase->apply();
    bought_();
    alert(trans(LangObjNew::buy_service_yes));
}

void WriteOffOffer::logFailure(const QString& description) {
    Logger::ttrace("Write-off offer: " + description);
}

}  // namespace screens
