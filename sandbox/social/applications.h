// The client application as each social network knows it: ids, public keys and secrets.
#pragma once

#include "http/message.h"
#include "state_folder.h"

namespace sandbox {

/// Made at random for each state folder and kept in it, so that they outlast a restart.
struct Applications {
    std::string vkId;           ///< 7 digits
    std::string okId;           ///< 8 digits
    std::string okSecret;       ///< 24 hexadecimal digits in capitals
    std::string okPublicKey;    ///< 17 capital letters
    std::string mailruId;       ///< 6 digits
    std::string mailruSecret;   ///< 32 hexadecimal digits in small letters
    std::string twitterKey;     ///< 25 letters and digits
    std::string twitterSecret;  ///< 50 letters and digits
    std::string googleId;       ///< a 12-digit client number and the suffix of client identifiers

    static Applications keptIn(const StateFolder& state);

    /// Each by the name of the client's setting.
    Fields settings() const;
};

}  // namespace sandbox
