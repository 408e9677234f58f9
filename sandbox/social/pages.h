// The pages that the networks show in the client's web view, all in the game's own look and self-contained:
// no scripts, no pictures, no fonts or styles from elsewhere.
#pragma once

#include "http/message.h"

namespace sandbox {

/// What a consent page asks of the user. Its form posts `carried` back to `action`, with "person" (the number
/// of the demo user chosen) and "decision" ("allow" or "deny").
struct Consent {
    std::string network;  ///< Lettered at the top.
    std::string action;   ///< A path on the network's own host.
    Fields carried;
    std::string reach;  ///< What the application is to see, as in "your name and e-mail".
};

Reply consentPage(const Consent& consent);

/// A page that tells the user why the network goes no further, as a network does when it cannot trust the
/// application that sent the user.
Reply refusalPage(const std::string& network, const std::string& reason);

/// The page that the networks send the user back to. The client reads the address and never the page.
Reply redirectPage();

/// Sends the browser on to `address`, as a network does after a consent or a refusal.
Reply redirectTo(const std::string& address);

}  // namespace sandbox
