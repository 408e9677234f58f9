/*
 * Looks messages up in a language map and asks the server for those it lacks. A miss in trans
 * returns the default text at once and records a request in tObj; onTrans later stores the answer
 * and fills the waiting field. Separately, loadConfig reads a language file and replaces the whole
 * map.
 */
#include "i18n/lang_obj_new.h"

#include <QHash>

#include "core/cache/file_cache.h"
#include "core/config/app_config.h"
#include "core/log/cut_for_log.h"
#include "core/log/logger.h"
#include "core/log/mlogger.h"
#include "platform/base/json.h"
#include "platform/net/http.h"
#include "platform/net/url.h"
#include "platform/storage/files.h"
#include "platform/text/text_field.h"
#include "platform/time/clock.h"

namespace i18n {
namespace {

/// Where the answer to a single-message request goes.
struct Pending {
    Value o;
    Weak<TextField> tf;
    QString text;
};

/// By the default text asked.
QHash<QString, Pending> tObj;

QString fillTemplate(QString text, const QString& answer) {
    constexpr QLatin1String marker("{{{trans}}}");
    if (text.isEmpty())
        return answer;
    const qsizetype at = text.indexOf(marker);
    // "Hi, {{{trans}}}!" with the answer "Bob" gives "Hi, Bob!"; a text without the marker is
    // returned as it is, and the answer is not shown.
    return at < 0 ? text : text.replace(at, marker.size(), answer);
}

void onTrans(const QString& s, const HttpResponse& response) {
    if (!response.ok()) {
        // With the record gone, the next lookup of this text asks the server again.
        tObj.remove(s);
        return;
    }
    const std::optional<Value> reply = parseJson(response.body);
    // The request stays on record, so a server that talks nonsense is not asked again and again.
    if (!reply)
        return;

    Pending pending = tObj.take(s);
    const Value answer = (*reply)["msg"];
    if (!answer.isPresent())
        return;
    pending.o.set(s, answer);
    // The field is held weakly, so one that has gone meanwhile is skipped, though the answer is
    // stored all the same.
    if (const auto field = pending.tf.lock())
        field->setText(fillTemplate(pending.text, answer.toText()));
}

void loadTrans(const QString& s, const Pending& pending) {
    // One request at a time goes out for a text. A later caller's record and field are not noted
    // while the first is on record.
    if (tObj.contains(s))
        return;
    // The record must be in place before the fetch, since onTrans finds its target there.
    tObj.insert(s, pending);
    const QString url = AppConfig::getTranslateUrl() + "?category=config&msg=" + percentEncode(s) +
                        "&lang=" + AppConfig::lang + '&' +
                        QString::number(Clock::wallTime().toMSecsSinceEpoch());
    Http::fetch(HttpRequest::get(url), {Owner::process(), std::bind_front(onTrans, s)});
}

void logImageFailure(const QString& error) {
    Logger::ttrace("LangObj: Image enkissed load fail: " + error);
}

}  // namespace

QString LangObjNew::SERVER_URL() {
    return AppConfig::SERVER_URL;
}

QString LangObjNew::trans(const QString& s, const Value& o, const Ptr<TextField>& tf, const QString& text) {
    if (s.isEmpty()) {
        Logger::ttrace("Trans NULL");
        return "";
    }
    const Value& map = o.isPresent() ? o : obj;
    // A falsy entry counts as missing, so it too leads to a request.
    if (const Value known = map[s]; known.isTruthy())
        return known.toText();
    loadTrans(s, {map, tf, text});
    return s;
}

void LangObjNew::loadConfig(const QString& path) {
    Logger::ttrace("Lang loading");
    Files::readLater(path, {Owner::process(), std::bind_front(&LangObjNew::onConfigRead, share(this), path)});
}

void LangObjNew::onConfigRead(const QString& path, const std::optional<QByteArray>& content) {
    if (!content) {
        const QString line = "IO Error Lang Cannot read " + path;
        Logger::ttrace(line);
        MLogger::log(this, line);
        FileCache::forgetDate(path);
        // The map stays as it was, but whoever waits for the event can go on.
        return dispatch(Event::COMPLETE);
    }
    MLogger::log(this, "Lang Loaded " + cutForLog(QString::fromUtf8(*content)));
    QString error;
    const std::optional<Value> file = parseJson(*content, &error);
    if (!file) {
        // Else the server would answer "not modified" to every start, and the damage would stay.
        FileCache::forgetDate(path);
        return MLogger::log(this, "The language file is no JSON: " + error);
    }

    const Value msgs = (*file)["msgs"];
    // A file without a "msgs" record empties the map; every lookup in it then starts from the
    // default text.
    obj = msgs.isRecord() ? msgs : Value::record();
    dispatch(Event::COMPLETE);
}

void LangObjNew::loadImgs() {
    if (kissed_m_img.isEmpty())
        return;
    loadOverlayImage(kissed_m_img, kissedMSprite(), kissedY, {Owner::process(), logImageFailure});
    loadOverlayImage(kissed_w_img, kissedWSprite(), kissedY, {Owner::process(), logImageFailure});
}

}  // namespace i18n
