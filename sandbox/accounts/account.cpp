/*
 * Turns passwords into salted hashes, and stored moments into an age or the seconds left. Setting
 * a password replaces salt and hash together, and checking one repeats the derivation with the
 * stored salt, so changing the derivation invalidates the hashes already stored. Ages and
 * remaining times are worked out from the clock at each call.
 */
#include "accounts/account.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include <openssl/evp.h>

#include "encoding.h"

namespace sandbox {
namespace {

/// Far fewer than a public server would take: every test starts a sandbox, which hashes the demo passwords.
constexpr int hashRounds = 1000;
constexpr std::size_t saltLength = 16;

std::string derive(const std::string& digest, const std::string& salt) {
    std::string hash(32, '\0');
    if (!PKCS5_PBKDF2_HMAC(digest.data(), static_cast<int>(digest.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                           hashRounds, EVP_sha256(), static_cast<int>(hash.size()),
                           reinterpret_cast<unsigned char*>(hash.data())))
        throw std::runtime_error("cannot hash a password");
    return toBase64(hash);
}

// The calendar day in UTC. Rounding down also suits births before 1970: -1 falls on 31 December
// 1969.
std::chrono::year_month_day dateOf(Moment moment) {
    return std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(moment)));
}

// A moment that has passed, or was never set and is 0, gives 0 and not a negative number.
std::int64_t secondsUntil(Moment moment) {
    return std::max<std::int64_t>(0, moment - now());
}

}  // namespace

Moment now() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

void Account::setPassword(const std::string& digest) {
    salt = randomCode(saltLength);
    passwordHash = derive(digest, salt);
}

bool Account::hasPassword(const std::string& digest) const {
    return derive(digest, salt) == passwordHash;
}

int Account::age() const {
    const auto today = dateOf(now());
    const auto birth = dateOf(born);
    // Counts as 1 in the subtraction below: born on 15 June 1990, a player is 30 - 1 = 29 on 10
    // June 2020.
    const bool birthdayAhead = today.month() / today.day() < birth.month() / birth.day();
    return static_cast<int>((today.year() - birth.year()).count()) - birthdayAhead;
}

std::int64_t Account::vipSecondsLeft() const {
    return secondsUntil(vipUntil);
}

std::int64_t Account::banSecondsLeft() const {
    return secondsUntil(bannedUntil);
}

}  // namespace sandbox
