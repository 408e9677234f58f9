#include "social/social_networks.h"

#include "social/network.h"

namespace sandbox {
namespace {

struct NetworkEntry {
    void (*add)(Network&);
    std::vector<std::string> hostSettings;  ///< All of them name the network's one host.
};

// VK comes first: the others send the user back to its sign-in host.
const NetworkEntry entries[] = {
    {addVk, {"TIRRASOL_VK_OAUTH_HOST", "TIRRASOL_VK_API_HOST"}},
    {addOk, {"TIRRASOL_OK_HOST", "TIRRASOL_OK_API_HOST"}},
    {addMailru, {"TIRRASOL_MAILRU_OAUTH_HOST", "TIRRASOL_MAILRU_API_HOST"}},
    {addGoogle, {"TIRRASOL_GOOGLE_ACCOUNTS_HOST", "TIRRASOL_GOOGLE_APIS_HOST"}},
    {addTwitter, {"TIRRASOL_TWITTER_API_HOST"}},
};

}  // namespace

SocialNetworks::SocialNetworks(const StateFolder& state, MediaServer& media)
    : applications_(Applications::keptIn(state)), settings_(applications_.settings()) {
    // The ports come first, since every network must know where the redirect page lies.
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        Host& host = hosts_.emplace_back();
        host.control = std::make_unique<Control>(host.router, media);
        host.server = std::make_unique<Server>(
            state.path("identity.pem"), std::bind_front(&SocialNetworks::answer, this, std::ref(host)));
    }
    const std::string redirectHost = hosts_.front().server->host();
    auto host = hosts_.begin();
    for (const NetworkEntry& entry : entries) {
        Network network{.applications = applications_,
                        .host = host->server->host(),
                        .redirectHost = redirectHost,
                        .router = host->router};
        entry.add(network);
        for (const std::string& name : entry.hostSettings)
            settings_[name] = network.host;
        ++host;
    }
    ready_ = true;
}

void SocialNetworks::releaseAll() {
    for (Host& host : hosts_)
        host.control->releaseAll();
}

Reply SocialNetworks::answer(Host& host, const Request& request) {
    if (!ready_)
        return {.status = 503, .body = "Starting\n"};
    return host.control->answer(request);
}

}  // namespace sandbox
