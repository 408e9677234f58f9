// The five social networks that the client can sign in with, played by the sandbox on loopback hosts.
#pragma once

#include <atomic>
#include <list>

#include "control.h"
#include "http/server.h"
#include "social/applications.h"

namespace sandbox {

/// Each network serves on a free port of its own, since their addresses overlap: /oauth/authorize is OK's,
/// MailRu's and Twitter's. Each also answers the commands of `Control`, so that a test can script its
/// replies.
class SocialNetworks {
public:
    SocialNetworks(const StateFolder& state, MediaServer& media);

    /// The settings that a client needs: each network's hosts, and the application's ids and secrets.
    const Fields& settings() const { return settings_; }
    /// Ends every scripted delay and hold, so that the servers can stop.
    void releaseAll();

private:
    struct Host {
        Router router;
        std::unique_ptr<Control> control;
        std::unique_ptr<Server> server;
    };

    Reply answer(Host& host, const Request& request);

    Applications applications_;
    Fields settings_;
    /// Set once every router is complete: requests that come before are turned away.
    std::atomic<bool> ready_ = false;
    std::list<Host> hosts_;
};

}  // namespace sandbox
