// The product's registrations with the social networks, and where the networks are.
#pragma once

#include "account/prelude.h"

namespace account {

/// Every value is a setting of the installation. The secrets are mixed into signatures or sent to their
/// own network only, and no log line holds any of them.
struct SocialConfig {
    QString vkAppID;
    QString okAppID;
    QString okSecretID;  ///< Signs OK's API calls, and goes with OK's code exchange.
    QString okAppKEY;    ///< OK's public key of the application.
    QString mailruAppID;
    QString mailruSecretID;   ///< Signs MailRu's API calls.
    QString twitterAppID;     ///< The consumer key.
    QString twitterSecretID;  ///< The consumer secret: the first half of every signing key.
    QString googleAppID;

    static SocialConfig fromSettings();
};

/// The networks' hosts, each "name" or "name:port", from the settings. The addresses that the providers
/// use by default are built on them.
struct SocialHosts {
    QString vkOAuth;  ///< Also serves the redirect page of every network.
    QString vkApi;
    QString ok;
    QString okApi;
    QString mailruOAuth;
    QString mailruApi;
    QString googleAccounts;
    QString googleApis;
    QString twitterApi;

    static SocialHosts fromSettings();

    /// The page to which every network sends the user back, with what it brings: over https only, since a
    /// token or a verifier in a plain request would be anybody's on the way.
    QString redirectPage() const { return "https://" + vkOAuth + "/blank.html"; }
};

}  // namespace account
