/*
 * Checks isNewerVersion with a table: the first differing number decides, so 2 beats 1.9.9, while
 * equal versions, 1.2.0 against 1.2, and text without numbers are not newer.
 */
#include "screens/start/update_check.h"

#include "support/testing.h"

TEST(UpdateCheck, ComparesVersionsNumberByNumber) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.2.4", "1.2.3", true}, {"1.3.0", "1.2.10", true}, {"1.2.10", "1.3.0", false},
        {"2", "1.9.9", true},     {"1.2.3", "1.2.3", false}, {"1.2.0", "1.2", false},
        {"soon", "1.0.0", false}};
    for (const auto& [candidate, installed, newer] : cases)
        EXPECT_EQ(screens::isNewerVersion(candidate, installed), newer) << candidate << " over " << installed;
}
