/*
 * Reads the clock, converts between dates, epoch seconds and spans, and writes them as text. The
 * current time comes in through getDate alone, so the age, the timestamp and the locale format
 * follow one clock. Spans are split by sec2hour, sec2min and trimSec, whose results formatTime and
 * formatMinutes pad with checkZero. Nothing is kept between calls, so their order is free.
 */
#include "core/utils/date_utils.h"

#include <QLocale>

#include "platform/base/numbers.h"
#include "platform/base/value.h"
#include "platform/time/clock.h"

namespace core {
namespace {

constexpr double DAY_MILLIS = 86'400'000;
constexpr double YEAR_DAYS = 365.25;

QString dayMonthYear(QDate day, const QString& delimiter) {
    return DateUtils::checkZero(day.day()) + delimiter + DateUtils::checkZero(day.month()) + delimiter +
           QString::number(day.year());
}

}  // namespace

QDateTime DateUtils::getDate() {
    return Clock::wallTime();
}

QString DateUtils::getFormatedDate() {
    return QLocale().toString(getDate(), QLocale::ShortFormat);
}

uint32_t DateUtils::sec_timestamp() {
    return static_cast<uint32_t>(getDate().toSecsSinceEpoch());
}

uint32_t DateUtils::getAge(double millisecTimeStamp) {
    const double lived = static_cast<double>(getDate().toMSecsSinceEpoch()) - millisecTimeStamp;
    // The sign is tested first because the unsigned result cannot hold a negative age. After 365
    // days the quotient is 365 / 365.25, just below 1, and the age is still 0.
    return lived > 0 ? toUint32(lived / DAY_MILLIS / YEAR_DAYS) : 0;
}

uint32_t DateUtils::getDiffDays(double end, double start) {
    // A day that has begun counts whole: 25 hours are about 1.04 days and give 2, while equal
    // times give 0.
    return start > end ? 0 : toUint32(std::ceil((end - start) / DAY_MILLIS));
}

QDateTime DateUtils::Unix2Date(const QString& date, const QString& delimiter) {
    const QStringList parts = date.split(delimiter);
    if (parts.size() != 3)
        return {};
    // A part that is no number becomes 0, which QDate takes for no year, month or day, so the
    // result is invalid too.
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()).startOfDay();
}

QString DateUtils::Date2Unix(const QDateTime& date, const QString& delimiter) {
    const QDate day = date.toLocalTime().date();
    return QString::number(day.year()) + delimiter + QString::number(day.month()) + delimiter +
           QString::number(day.day());
}

QDateTime DateUtils::getDateFromUnix(const QString& sec) {
    return QDateTime::fromSecsSinceEpoch(Value(sec).toInt());
}

int32_t DateUtils::convertToUnixTimeStamp(const QDateTime& value) {
    const QDate day = value.toLocalTime().date();
    QDateTime time(day, QTime(2, 0));
    // On the day that summer time begins, the clocks may go straight on to 03:00.
    if (!time.isValid())
        time = QDateTime(day, QTime(3, 0));
    // An invalid `value` has no valid day, so both hours fail and the result is 0.
    return time.isValid() ? static_cast<int32_t>(time.toSecsSinceEpoch()) : 0;
}

int DateUtils::sec2hour(double sec) {
    return toInt32(sec / 3600);
}

int DateUtils::sec2min(double sec) {
    // 3725 seconds are 62 whole minutes; the remainder leaves 2, beside the 1 hour of sec2hour.
    return toInt32(sec / 60) % 60;
}

int DateUtils::trimSec(double sec) {
    return toInt32(std::fmod(sec, 60));
}

QString DateUtils::checkZero(int value) {
    return (value < 10 ? "0" : "") + QString::number(value);
}

QString DateUtils::formatMinutes(double millisec, const QString& delimiter) {
    const double sec = millisec2sec(millisec);
    return checkZero(sec2min(sec)) + delimiter + checkZero(trimSec(sec));
}

QString DateUtils::formatTime(double sec) {
    return checkZero(sec2hour(sec)) + ':' + checkZero(sec2min(sec)) + ':' + checkZero(trimSec(sec));
}

QString DateUtils::formatLocaleString(const QDateTime& date, const QStringList& monthNames,
                                      const QString& dateDelimiter, const QString& timeDelimiter) {
    const QDate day = date.toLocalTime().date();
    // Months count from 1 but the list from 0; a list that is too short leaves the name empty.
    return QString::number(day.day()) + dateDelimiter + monthNames.value(day.month() - 1) + dateDelimiter +
           QString::number(day.year()) + ' ' + getTime(date, timeDelimiter);
}

QString DateUtils::formatDate(const QDateTime& date, const QString& delimiter) {
    return dayMonthYear(date.toLocalTime().date(), delimiter);
}

QString DateUtils::formatUTCDate(const QDateTime& date, const QString& delimiter) {
    return dayMonthYear(date.toUTC().date(), delimiter);
}

QString DateUtils::getTime(const QDateTime& date, const QString& delimiter) {
    const QTime time = date.toLocalTime().time();
    return checkZero(time.hour()) + delimiter + checkZero(time.minute());
}

QString DateUtils::ageWord(int age, const QString& wordGoda, const QString& wordLet, const QString& wordGod) {
    if (age == 0)
        return {};
    const int lastDigit = age % 10;
    // For 112, 112 % 100 / 10 is 1, so it takes wordLet as 11 does; 21 gives 2 here and takes
    // wordGod by its last digit.
    const bool inTheTeens = age % 100 / 10 == 1;
    if (inTheTeens || lastDigit < 1 || lastDigit > 4)
        return wordLet;
    return lastDigit == 1 ? wordGod : wordGoda;
}

}  // namespace core
