/*
 * Supplies a fixed set of accounts to try the sandbox with, and the table that tells how to sign
 * in to them. Preparing them adds those that are missing; the ones already stored keep their
 * balance and profile, and just their ban and VIP time are renewed. So an old database offers the
 * same timed situations again.
 */
#include "accounts/demo.h"

#include <iomanip>
#include <sstream>

#include "encoding.h"

namespace sandbox {
namespace {

constexpr const char* password = "bottle";

// `years` and `vipDays` are kept apart from `account` because they become moments counted from the
// time of the run.
struct Demo {
    const char* note;
    Account account;
    int years = 0;
    int vipDays = 0;
};

// clang-format off
const Demo demos[] = {
    {.note = "an ordinary player with 120 coins",
     .account = {.login = "player", .name = "Alex", .sex = 1, .countryId = 1, .regionId = 2, .cityId = 3,
                 .status = "Here for a good chat", .balance = 120},
     .years = 28},
    {.note = "a VIP for 12 days, with 900 coins",
     .account = {.login = "vip", .name = "Victoria", .sex = 2, .countryId = 1, .regionId = 7, .cityId = 8,
                 .status = "Spin it!", .balance = 900},
     .years = 31, .vipDays = 12},
    {.note = "banned for 90 seconds, once in each run of the sandbox",
     .account = {.login = "banned", .name = "Boris", .sex = 1, .countryId = 1, .regionId = 17, .cityId = 18,
                 .balance = 15, .pendingBan = 90},
     .years = 35},
    {.note = "balance written off, 40 coins left",
     .account = {.login = "lapsed", .name = "Lena", .sex = 2, .countryId = 1, .regionId = 11, .cityId = 12,
                 .balance = 40, .writtenOff = true},
     .years = 42},
    {.note = "a private room is waiting",
     .account = {.login = "invited", .name = "Irina", .sex = 2, .countryId = 1, .regionId = 14, .cityId = 15,
                 .balance = 60, .privateRoom = 9001, .fromRoom = 1},
     .years = 26},
};
// clang-format on

Account newAccount(const Demo& demo) {
    Account account = demo.account;
    account.email = account.login + "@example.org";
    // The extra 180 days put the birthday about half a year back, so leap days cannot shift the
    // age: 28 years give 10400 days, which is still 28.
    account.born = now() - (demo.years * 365 + 180) * secondsPerDay;
    // Clients send the MD5 of a password, so that is what has to be hashed here, not the plain
    // word.
    account.setPassword(md5(password));
    return account;
}

void renew(Account& account, const Demo& demo) {
    // Restores the ban that is yet to start and clears one left from an earlier run; for the other
    // accounts both become 0.
    account.pendingBan = demo.account.pendingBan;
    account.bannedUntil = 0;
    // VIP time that is still running is not extended; it starts afresh once it has run out. A new
    // account has none yet and gets its days here as well.
    if (demo.vipDays > 0 && account.vipSecondsLeft() == 0)
        account.vipUntil = now() + demo.vipDays * secondsPerDay;
}

}  // namespace

void prepareDemoAccounts(Accounts& accounts) {
    for (const Demo& demo : demos) {
        std::optional<Account> account = accounts.byLogin(demo.account.login);
        // add gives nothing if another account holds the address, and value() below then throws.
        if (!account)
            account = accounts.add(newAccount(demo));
        accounts.update(account.value().id, [&](Account& stored) { renew(stored, demo); });
    }
}

std::string describeDemoAccounts() {
    std::ostringstream table;
    const auto addRow = [&](std::string_view login, std::string_view secret, std::string_view note) {
        // A width applies to the next item alone, so each column sets its own; the note comes last
        // and may have any length.
        table << std::left << "  " << std::setw(10) << login << std::setw(11) << secret << note << '\n';
    };
    addRow("LOGIN", "PASSWORD", "STARTS AS");
    for (const Demo& demo : demos)
        addRow(demo.account.login, password, demo.note);
    table << "  Each can also sign in as LOGIN@example.org.\n";
    return table.str();
}

}  // namespace sandbox
