// The services that the sandbox stands in for. Each is one file of this folder and one line of `services`.
#pragma once

#include "accounts/accounts.h"
#include "http/router.h"
#include "media/media_server.h"
#include "state_folder.h"
#include "store_key.h"

namespace sandbox {

/// What a service is built from and adds itself to. It outlives every request.
struct Site {
    const StateFolder& state;
    Accounts& accounts;
    MediaServer& media;
    std::filesystem::path www;
    std::string keyCode;  ///< The secret that clients sign their requests with.
    StoreKey storeKey;    ///< Signs the store's purchases.

    Router router;
    Fields settings;                        ///< What a client must be told, by the name of its setting.
    std::vector<std::string> hostSettings;  ///< The settings whose value is this server's own host.
};

void addDownloads(Site& site);
void addTranslator(Site& site);
void addGameInfo(Site& site);
void addPlayerSearch(Site& site);
void addSession(Site& site);
void addAccountService(Site& site);
void addPaymentService(Site& site);
void addPhotoService(Site& site);
void addStore(Site& site);
void addCoinCredit(Site& site);
void addSocialLogin(Site& site);

inline constexpr void (*services[])(Site&) = {
    addDownloads,      addTranslator,   addGameInfo, addPlayerSearch, addSession,     addAccountService,
    addPaymentService, addPhotoService, addStore,    addCoinCredit,   addSocialLogin,
};

}  // namespace sandbox
