#include "account/social/social_auth.h"

#include "account/social/oauth_google.h"
#include "account/social/oauth_mailru.h"
#include "account/social/oauth_ok.h"
#include "account/social/oauth_twitter.h"
#include "account/social/oauth_vk.h"

namespace account {
namespace {

struct Network {
    const char* name;
    Ptr<ISocialOAuth> (*make)(const SocialConfig& config);
};

const Network NETWORKS[] = {
    {SocialAuth::VK, [](const SocialConfig& c) -> Ptr<ISocialOAuth> { return make<OAuthVK>(c.vkAppID); }},
    {SocialAuth::OK,
     [](const SocialConfig& c) -> Ptr<ISocialOAuth> {
         return make<OAuthOK>(c.okAppID, c.okSecretID, c.okAppKEY);
     }},
    {SocialAuth::MAILRU,
     [](const SocialConfig& c) -> Ptr<ISocialOAuth> {
         return make<OAuthMailRu>(c.mailruAppID, c.mailruSecretID);
     }},
    {SocialAuth::TWITTER,
     [](const SocialConfig& c) -> Ptr<ISocialOAuth> {
         return make<OAuthTwitter>(c.twitterAppID, c.twitterSecretID);
     }},
    {SocialAuth::GOOGLE,
     [](const SocialConfig& c) -> Ptr<ISocialOAuth> { return make<OAuthGoogle>(c.googleAppID); }},
};

}  // namespace

void SocialAuth::authorize(const QString& type) {
    const auto network = std::ranges::find(NETWORKS, type, [](const Network& n) { return QString(n.name); });
    if (network == std::end(NETWORKS) || !html_)
        return;
    // The one it replaces would otherwise go on listening to the same window.
    release();
    provider_ = network->make(config_);
    // Before the provider starts: it may fail within its `authorize`.
    provider_->target()->on(OAuthEvents::SUCCESS, this, &SocialAuth::relay);
    provider_->target()->on(OAuthEvents::FAIL, this, &SocialAuth::relay);
    provider_->authorize(html_);
}

void SocialAuth::destroy() {
    release();
    html_ = nullptr;
    config_ = {};
}

void SocialAuth::release() {
    if (const auto provider = std::exchange(provider_, nullptr)) {
        provider->target()->off(this);
        provider->destroy();
    }
}

void SocialAuth::relay(const OAuthEvents& event) {
    dispatch(event.clone());
}

}  // namespace account
