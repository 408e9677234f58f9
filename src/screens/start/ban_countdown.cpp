/*
 * Counts down a refused user's waiting time in an alert. `startFor` chooses the seconds and the
 * message by error code, `showBanned` opens the alert and starts the timer, and `tick` renews the
 * text each second until it ends the count and calls back.
 */
#include "screens/start/ban_countdown.h"

#include "core/config/app_config.h"
#include "core/main/tirrasol.h"
#include "core/utils/date_utils.h"
#include "i18n/lang_obj_new.h"

namespace screens {

bool BanCountdown::startFor(const Value& refusal) {
    const QString code = refusal["error_code"].toText();
    if (code == "THROW_OUT") {
        showBanned(refusal["time"], trans(LangObjNew::throw_outed));
    } else if (code != "BANNED") {
        return false;
    } else if (const Value ban = AppConfig::ban_time.takeAt(0); ban.isRecord()) {
        showBanned(ban["banned_time"], ban["banned_mes"].toText());
    } else {
        showBanned(refusal["time"], trans(LangObjNew::banned));
    }
    return true;
}

void BanCountdown::stop() {
    timer.stop();
    banned_time = -1;
    banned = nullptr;
}

void BanCountdown::showBanned(const Value& seconds, const QString& message) {
    // A negative time counts as 0, which still ends at the first tick. From 3, the alert shows 3,
    // 2, 1 and ends on the third tick.
    banned_time = std::max(0, seconds.toInt());
    banned_mes = message;
    banned = tirrasol::facade->showAlert(text());
    timer.repeat(1000ms, {this, &BanCountdown::tick});
}

void BanCountdown::tick() {
    // Once the user has closed the alert, or a newer dialog has taken its place, any alert that is open
    // belongs to someone else.
    if (banned && !banned->isOpen())
        banned = nullptr;
    if (--banned_time > 0) {
        if (banned)
            banned->setCurrentContent(Value::record({{"content", text()}}));
        return;
    }
    if (banned)
        banned->close();
    // Stopped before the callback, so that a count started by the callback is not wiped out.
    stop();
    onEnd_();
}

QString BanCountdown::text() const {
    return banned_mes + '\n' + DateUtils::formatTime(banned_time);
}

}  // namespace screens
