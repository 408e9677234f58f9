#include "social/applications.h"

#include <random>

#include "encoding.h"
#include "http/json.h"

namespace sandbox {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Applications, vkId, okId, okSecret, okPublicKey, mailruId, mailruSecret,
                                   twitterKey, twitterSecret, googleId)

namespace {

constexpr std::string_view digits = "0123456789";
constexpr std::string_view capitalHex = "0123456789ABCDEF";
constexpr std::string_view smallHex = "0123456789abcdef";
constexpr std::string_view capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string randomText(std::string_view alphabet, std::size_t length) {
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> position(0, alphabet.size() - 1);
    std::string text;
    while (text.size() < length)
        text += alphabet[position(entropy)];
    return text;
}

/// A number of this many digits, without a leading zero.
std::string randomNumber(std::size_t length) {
    return randomText(digits.substr(1), 1) + randomText(digits, length - 1);
}

std::string makeApplications() {
    const Applications made{
        .vkId = randomNumber(7),
        .okId = randomNumber(8),
        .okSecret = randomText(capitalHex, 24),
        .okPublicKey = randomText(capitals, 17),
        .mailruId = randomNumber(6),
        .mailruSecret = randomText(smallHex, 32),
        .twitterKey = randomCode(25),
        .twitterSecret = randomCode(50),
        .googleId = randomNumber(12) + ".apps.googleusercontent.com",
    };
    return Json(made).dump(2);
}

}  // namespace

Applications Applications::keptIn(const StateFolder& state) {
    return Json::parse(state.keep("social_applications.json", makeApplications)).get<Applications>();
}

Fields Applications::settings() const {
    return {
        {"TIRRASOL_VK_APP_ID", vkId},
        {"TIRRASOL_OK_APP_ID", okId},
        {"TIRRASOL_OK_SECRET", okSecret},
        {"TIRRASOL_OK_APP_KEY", okPublicKey},
        {"TIRRASOL_MAILRU_APP_ID", mailruId},
        {"TIRRASOL_MAILRU_SECRET", mailruSecret},
        {"TIRRASOL_TWITTER_KEY", twitterKey},
        {"TIRRASOL_TWITTER_SECRET", twitterSecret},
        {"TIRRASOL_GOOGLE_CLIENT_ID", googleId},
    };
}

}  // namespace sandbox
