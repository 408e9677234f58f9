// The switch of the social sign-in: makes the provider of the network asked for and passes its outcome on.
#pragma once

#include "account/social/i_social_oauth.h"
#include "account/social/oauth_events.h"
#include "account/social/social_config.h"

namespace account {

/// Sends a copy of each "success" and "fail" of the provider that it runs, so that its listeners never
/// see the provider itself. One provider runs at a time: the next `authorize` releases it.
class SocialAuth : public EventDispatcher {
public:
    static constexpr auto VK = "Vkontakte";
    static constexpr auto OK = "Odnoklassniki";
    static constexpr auto MAILRU = "Mailru";
    static constexpr auto TWITTER = "Twitter";
    static constexpr auto GOOGLE = "Google";

    SocialAuth(Ptr<IHTMLWrapper> html, SocialConfig socialConfig)
        : html_(std::move(html)), config_(std::move(socialConfig)) {}

    /// Starts the sign-in of the network named `type` in the window. Any other name does nothing.
    void authorize(const QString& type);
    /// Releases the provider that runs, and forgets the window and the settings.
    void destroy();

private:
    void release();
    void relay(const OAuthEvents& event);

    Ptr<IHTMLWrapper> html_;
    SocialConfig config_;
    Ptr<ISocialOAuth> provider_;
};

}  // namespace account
