// What the sandbox's social networks share: each serves on a loopback host of its own, and all send the user
// back to one page on VK's sign-in host, the one address that the application registered with all five.
#pragma once

#include "http/router.h"
#include "social/applications.h"

namespace sandbox {

/// Name-value pairs in their order, where a name may come twice.
using Pairs = std::vector<std::pair<std::string, std::string>>;

/// What a network's endpoints are built from. It outlives every request.
struct Network {
    const Applications& applications;
    std::string host;          ///< Its own: "127.0.0.1:PORT" serves all its addresses, with https and http.
    std::string redirectHost;  ///< VK's sign-in host.
    Router& router;

    /// The registered page that the user returns to. It is served over plain http too, but no network
    /// sends the user, with a token or a verifier, to that.
    std::string redirectPage() const { return "https://" + redirectHost + "/blank.html"; }
};

void addVk(Network& network);
void addOk(Network& network);
void addMailru(Network& network);
void addGoogle(Network& network);
void addTwitter(Network& network);

/// All bytes but letters, digits and "-._~" as "%XX" with capitals, as OAuth wants it (RFC 5849,
/// section 3.6).
std::string percentEncode(std::string_view text);

/// "name=value&..." with both sides percent-encoded.
std::string formText(const Pairs& pairs);

/// The value of a field, or the empty text.
std::string fieldOf(const Fields& fields, const std::string& name);

}  // namespace sandbox
