// What differs from one installation to the next: hosts, keys and folders.
#pragma once

#include <QString>

namespace core {

/// A host is "name" or "name:port".
struct Settings {
    QString webHost;
    QString videoHost;
    QString photoHost;
    QString contentHost;
    QString caFile;           ///< Certificates to trust besides the system's; may be empty.
    QString keyCode;          ///< Signs requests. A secret: it is never logged.
    QString moduleKey;        ///< The public key of downloaded modules, as Base64.
    QString billingKey;       ///< The store's public key, as Base64.
    QString billingHost;      ///< Empty where there is no billing.
    QString storePage;        ///< The application's page in the store.
    QString revCode;          ///< A code for the room modules; may be empty.
    QString attributionCode;  ///< The key of the install-attribution service; may be empty.
    QString camera;           ///< "device", "pattern", "denied" or "none".
    QString dataDir;          ///< Empty for the user's standard data folder.
    QString probeUrl;         ///< The address whose answer shows that the network is there.
    QString httpIdleLimit;    ///< Whole seconds in which a request that receives nothing fails.

    // The social networks' hosts, and the application's registration with each, whose ids, keys and secrets
    // no log line holds.
    QString vkOAuthHost;  ///< Also holds the page that every network returns to.
    QString vkApiHost;
    QString vkAppId;
    QString okHost;
    QString okApiHost;
    QString okAppId;
    QString okAppKey;  ///< The public application key.
    QString okSecret;
    QString mailruOAuthHost;
    QString mailruApiHost;
    QString mailruAppId;
    QString mailruSecret;
    QString googleAccountsHost;
    QString googleApisHost;
    QString googleClientId;
    QString twitterApiHost;
    QString twitterKey;
    QString twitterSecret;
    QString facebookAppId;
};

/// Filled once at start, by `app::readSettings`; apart from that only tests write to it.
Settings& settings();

}  // namespace core
