/*
 * Checks ages, day counts, time stamps, formatted dates and spans, and the Russian word for years
 * against fixed values. The Dates tests set a time zone first, because their results depend on
 * local time; the others are plain arithmetic.
 */
#include "core/utils/date_utils.h"

#include <ctime>

#include "support/testing.h"

namespace core {
namespace {

/// Runs an hour east of UTC, with summer time, so that local and universal dates can differ.
class Dates : public testing::Test {
protected:
    Dates() {
        // UTC+1, and UTC+2 from the last Sunday in March to the last in October. tzset() makes the
        // C library take up the new value.
        qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
        tzset();
    }
};

TEST_F(Dates, AgesAreWholeYearsAndNeverWrap) {
    constexpr double YEAR = 365.25 * 86'400'000;
    constexpr double NOW = 1.7e12;
    Clock::freeze(QDateTime::fromMSecsSinceEpoch(NOW));
    EXPECT_EQ(DateUtils::getAge(NOW - 60 * YEAR), 60u);
    // One millisecond short of 18 years is still 17, and a birth date in the future gives 0, not a
    // huge unsigned number.
    EXPECT_EQ(DateUtils::getAge(NOW - 18 * YEAR + 1), 17u);
    EXPECT_EQ(DateUtils::getAge(NOW + 2 * YEAR), 0u);

    // A day that has begun counts as a whole one.
    EXPECT_EQ(DateUtils::getDiffDays(NOW + 1, NOW), 1u);
    EXPECT_EQ(DateUtils::getDiffDays(NOW, NOW), 0u);
    EXPECT_EQ(DateUtils::getDiffDays(NOW, NOW + YEAR), 0u);
}

TEST_F(Dates, ABirthdaySurvivesTheTripThroughATimeStamp) {
    // The second is before the epoch; the third has no 02:00.
    for (const char* day : {"2001-2-3", "1960-12-31", "2021-3-28"}) {
        const int stamp = DateUtils::convertToUnixTimeStamp(DateUtils::Unix2Date(day));
        EXPECT_EQ(DateUtils::Date2Unix(DateUtils::getDateFromUnix(QString::number(stamp))), day);
    }
    // A day is taken at 02:00 local time, here 01:00 UTC, so the stamp is one day and one hour
    // after the epoch.
    EXPECT_EQ(DateUtils::convertToUnixTimeStamp(DateUtils::Unix2Date("1970.01.02", ".")), 86'400 + 3600);
    EXPECT_FALSE(DateUtils::Unix2Date("2001-2").isValid());
}

TEST_F(Dates, AreWrittenInLocalTimeUnlessAskedOtherwise) {
    // 23:05 UTC on 2 February is 00:05 on the 3rd in local time.
    const QDateTime date(QDate(2001, 2, 2), QTime(23, 5), Qt::UTC);
    EXPECT_EQ(DateUtils::formatDate(date), "03022001");
    EXPECT_EQ(DateUtils::formatUTCDate(date, "."), "02.02.2001");
    EXPECT_EQ(DateUtils::formatLocaleString(date, {"Jan", "Feb"}, "/", "h"), "3/Feb/2001 00h05");
}

TEST(Spans, MinutesWrapAndHoursDoNot) {
    EXPECT_EQ(DateUtils::formatTime(3725), "01:02:05");
    EXPECT_EQ(DateUtils::formatTime(100 * 3600), "100:00:00");
    // 3,725,999 ms are 62 minutes and 5 seconds; the full hour and the odd 999 ms are dropped.
    EXPECT_EQ(DateUtils::formatMinutes(3'725'999, "."), "02.05");
    EXPECT_EQ(DateUtils::formatMinSec(759'000), "12:39");
}

TEST(AgeWord, FollowsRussianGrammar) {
    // The last digit decides, except that 11 to 14 take the same word as 5, also at the end of
    // 112.
    const std::pair<int, const char*> cases[] = {{0, ""},      {1, "год"},   {5, "лет"},  {11, "лет"},
                                                 {14, "лет"},  {20, "лет"},  {21, "год"}, {23, "года"},
                                                 {34, "года"}, {101, "год"}, {112, "лет"}};
    for (const auto& [age, word] : cases)
        EXPECT_EQ(DateUtils::ageWord(age), word) << age;
}

}  // namespace
}  // namespace core
