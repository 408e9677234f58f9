// Conversions and formats of dates, times and spans.
#pragma once

#include <cstdint>

#include <QDateTime>
#include <QStringList>

#include "core/prelude.h"

namespace core {

/// Times are milliseconds since the epoch and dates are local, unless a name says otherwise.
class DateUtils {
public:
    static QDateTime getDate();
    /// The current date and time as the user's locale writes them.
    static QString getFormatedDate();
    /// Whole seconds since the epoch.
    static uint32_t sec_timestamp();

    /// Whole years of 365.25 days since that time; 0 for a time in the future.
    static uint32_t getAge(double millisecTimeStamp);
    /// The days from `start` to `end`, rounded up; 0 when `start` is the later one.
    static uint32_t getDiffDays(double end, double start);

    /// The midnight that begins a day written as "2001-2-3"; invalid for any other text.
    static QDateTime Unix2Date(const QString& date, const QString& delimiter = "-");
    /// The day as "2001-2-3".
    static QString Date2Unix(const QDateTime& date, const QString& delimiter = "-");
    /// The date at `sec` seconds since the epoch, read as a 32-bit signed number.
    static QDateTime getDateFromUnix(const QString& sec);
    /// The seconds since the epoch of 02:00 on that day.
    static int32_t convertToUnixTimeStamp(const QDateTime& value);

    static double min2millisec(double min) { return min * 60'000; }
    static double hour2millisec(double hour) { return hour * 3'600'000; }
    static double sec2millisec(double sec) { return sec * 1000; }
    static double millisec2sec(double millisec) { return millisec / 1000; }
    /// The whole hours of a span, its minutes within the hour and its seconds within the minute.
    static int sec2hour(double sec);
    static int sec2min(double sec);
    static int trimSec(double sec);

    /// The number, with a "0" before it when it is below 10.
    static QString checkZero(int value);
    /// A span as "02:05", without its hours.
    static QString formatMinutes(double millisec, const QString& delimiter = ":");
    static QString formatMinSec(double millisec) { return formatMinutes(millisec); }
    /// A span as "01:02:05"; the hours go on past 24.
    static QString formatTime(double sec);

    /// "3 February 2001 04:05".
    static QString formatLocaleString(const QDateTime& date, const QStringList& monthNames,
                                      const QString& dateDelimiter = " ", const QString& timeDelimiter = ":");
    /// "03022001".
    static QString formatDate(const QDateTime& date, const QString& delimiter = "");
    static QString formatUTCDate(const QDateTime& date, const QString& delimiter = "");
    /// "04:05".
    static QString getTime(const QDateTime& date, const QString& delimiter = ":");

    /// The form of "years" that Russian puts after `age`; empty for 0.
    static QString ageWord(int age, const QString& wordGoda = "года", const QString& wordLet = "лет",
                           const QString& wordGod = "год");
};

}  // namespace core
