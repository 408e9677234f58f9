#include "account/social/social_config.h"

#include "core/settings.h"

namespace account {

SocialConfig SocialConfig::fromSettings() {
    const Settings& given = settings();
    return {
        .vkAppID = given.vkAppId,
        .okAppID = given.okAppId,
        .okSecretID = given.okSecret,
        .okAppKEY = given.okAppKey,
        .mailruAppID = given.mailruAppId,
        .mailruSecretID = given.mailruSecret,
        .twitterAppID = given.twitterKey,
        .twitterSecretID = given.twitterSecret,
        .googleAppID = given.googleClientId,
    };
}

SocialHosts SocialHosts::fromSettings() {
    const Settings& given = settings();
    return {
        .vkOAuth = given.vkOAuthHost,
        .vkApi = given.vkApiHost,
        .ok = given.okHost,
        .okApi = given.okApiHost,
        .mailruOAuth = given.mailruOAuthHost,
        .mailruApi = given.mailruApiHost,
        .googleAccounts = given.googleAccountsHost,
        .googleApis = given.googleApisHost,
        .twitterApi = given.twitterApiHost,
    };
}

}  // namespace account
