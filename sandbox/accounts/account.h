// Everything that the game's servers know of one player.
#pragma once

#include <cstdint>
#include <string>

namespace sandbox {

/// Unix time in seconds.
using Moment = std::int64_t;
Moment now();

inline constexpr std::int64_t secondsPerDay = std::int64_t{24} * 60 * 60;

struct Account {
    std::int64_t id = 0;  ///< On the game server, where other players see it.
    std::string siteId;  ///< The account API's "userid": a secret, since it is enough to change the password.
    std::string login;
    std::string email;
    std::string salt;
    std::string passwordHash;

    std::string name;
    std::int64_t sex = 0;  ///< 1 man, 2 woman.
    Moment born = 0;
    std::int64_t countryId = 0;
    std::int64_t regionId = 0;
    std::int64_t cityId = 0;
    std::string status;
    std::string avatar;  ///< As the photo service names it; empty for none.

    std::int64_t balance = 0;
    bool writtenOff = false;
    Moment vipUntil = 0;
    std::int64_t pendingBan = 0;  ///< Seconds of a ban that starts with the next session check.
    Moment bannedUntil = 0;
    std::int64_t privateRoom = 0;  ///< The private room that waits for the player; 0 for none.
    std::int64_t fromRoom = 0;     ///< The number of the room in which that invitation was made.

    /// `digest` is the password as clients send it: its MD5 in hexadecimal.
    void setPassword(const std::string& digest);
    bool hasPassword(const std::string& digest) const;

    /// In whole years.
    int age() const;
    std::int64_t vipSecondsLeft() const;
    std::int64_t banSecondsLeft() const;
};

}  // namespace sandbox
