/*
 * Holds the fixed list of demo users and answers lookups by number and the question of a person's
 * age. The list does not change once built; only the age depends on the current date.
 */
#include "social/people.h"

#include <algorithm>
#include <chrono>

namespace sandbox {

// clang-format off
const std::vector<Person>& people() {
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // numbers must differ, since a lookup stops at the first match.
    static const std::vector<Person> all = {
        {.number = "1", .firstName = "Marina", .lastName = "Orlova", .screenName = "marina_o", .woman = true,
         .bornYear = 1991, .bornMonth = 4, .bornDay = 12, .email = "marina.orlova@example.org",
         .cityId = 1, .cityName = "Moscow"},
        {.number = "2", .firstName = "Pavel", .lastName = "Sokolov", .screenName = "pavel_sokolov",
         .bornYear = 1987, .bornMonth = 9, .bornDay = 30, .email = "pavel.sokolov@example.org",
         .cityId = 2, .cityName = "Saint Petersburg"},
        // Without a city, as many keep their profiles.
        {.number = "3", .firstName = "Nadia", .lastName = "Kim", .screenName = "nadiakim", .woman = true,
         .bornYear = 1996, .bornMonth = 1, .bornDay = 5, .email = "nadia.kim@example.org"},
    };
    return all;
}
// clang-format on

int Person::age() const {
    using namespace std::chrono;
    const year_month_day today(floor<days>(system_clock::now()));
    const int years = static_cast<int>(today.year()) - bornYear;
    // True until this year's birthday, in UTC, and then subtracted as 1: someone born on 30
    // September 1987 is 32 on 29 September 2020 and 33 a day later.
    const bool beforeBirthday =
        month(bornMonth) > today.month() || (month(bornMonth) == today.month() && day(bornDay) > today.day());
    return years - beforeBirthday;
}

// Returns a copy, or nothing for a number that is not listed, so a number from a posted form can
// be passed in unchecked.
std::optional<Person> personNumbered(const std::string& number) {
    const auto found = std::ranges::find(people(), number, &Person::number);
    return found == people().end() ? std::nullopt : std::optional(*found);
}

}  // namespace sandbox
