// The account API client's part in a social sign-in: the window it runs in, the login that follows, the
// Facebook path through the sharing extension, and what all of it logs.

#include <QRegularExpression>

#include "account/api/auth_api_tirrasol.h"
#include "account/social/social_auth.h"
#include "core/config/app_config.h"
#include "core/settings.h"
#include "platform/device/sharing.h"
#include "platform/net/url.h"
#include "social_window.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace account {
namespace {

using support::eventually;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto SOCIAL_LOGIN = "/mobile-api/authsocial";

class SocialHandOff : public testing::Test {
protected:
    SocialHandOff() {
        useSocialNetworksOf(sandbox);
        EXPECT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        AppConfig::SERVER_URL = sandbox.setting("TIRRASOL_WEB_HOST");
        AppConfig::KEY_CODE = sandbox.setting("TIRRASOL_KEY_CODE");
        AppConfig::lang = "ru";
        AppConfig::login = "before";
        api = make<AuthAPITirrasol>(
            AuthAPITirrasol::Report{owner, [this](const QString& text) { replies.append(text); }},
            AuthAPITirrasol::Report{owner, [this](const QString& text) { failures.append(text); }});
    }

    /// Signs in with `network` in a new window: the user allows (or denies) on its consent page, and the
    /// network sends the window to the address that comes back, which is noted in `locations`.
    void signIn(const QString& network, const QString& decision = "allow") {
        window = make<ScriptedWindow>();
        api->initSocial(window);
        api->loginSocialButton(network);
        ASSERT_TRUE(eventually([this] { return !window->view->loaded.isEmpty(); })) << network;
        locations.append(decide(window->view->loaded.last(), decision));
        window->view->arrive(locations.last());
    }

    /// The social login request that the sign-in ended in, once its reply has come.
    support::SeenRequest awaitSocialLogin() {
        EXPECT_TRUE(eventually([this] { return !replies.isEmpty() || !failures.isEmpty(); }));
        return sandbox.requests(SOCIAL_LOGIN).value(sandbox.requests(SOCIAL_LOGIN).size() - 1);
    }

    support::Sandbox sandbox;
    support::LogCapture log;
    const Ptr<Object> owner = make<Object>();
    Ptr<AuthAPITirrasol> api;
    Ptr<ScriptedWindow> window;
    QStringList replies, failures, locations;
};

TEST_F(SocialHandOff, TheProfileGoesToTheSocialLoginUnderTheNetworksName) {
    // The login name: the first name, else the screen name, else the given name.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {SocialAuth::VK, "Marina", "id"},
        {SocialAuth::TWITTER, "marina_o", "id_str"},
        {SocialAuth::GOOGLE, "Marina", "id"},
    };
    for (const auto& [network, name, idField] : cases) {
        replies.clear();
        signIn(network);
        const support::SeenRequest login = awaitSocialLogin();
        const std::optional<Value> user = parseJson(login.parameters["userdata"].toUtf8());
        ASSERT_TRUE(user.has_value()) << network;
        EXPECT_TRUE((*user)[idField].isPresent()) << network;
        EXPECT_EQ(login.parameters["platform"], network);
        EXPECT_EQ(AppConfig::login, name) << network;
        // The reply reaches the client's own callback, as a password login's does.
        ASSERT_EQ(replies.size(), 1) << network;
        EXPECT_TRUE(replies.first().contains(R"("code":0)")) << replies.first();
        EXPECT_THAT(failures, IsEmpty());
        for (const char* field : {"aff", "lang", "sig"})
            EXPECT_TRUE(login.parameters.contains(field)) << field;
    }
}

TEST_F(SocialHandOff, AFailedSignInIsLoggedByItsDescriptionAndReportedToNobody) {
    signIn(SocialAuth::VK, "deny");
    ASSERT_TRUE(eventually([this] {
        return log.lines.join('\n').contains("Social sign-in failed: Vkontakte : User denied your request");
    }));
    EXPECT_THAT(replies + failures, IsEmpty());
    EXPECT_TRUE(sandbox.requests(SOCIAL_LOGIN).isEmpty());
}

TEST_F(SocialHandOff, ASignInRunsInTheLatestWindowGiven) {
    const auto first = make<ScriptedWindow>(), second = make<ScriptedWindow>();
    api->initSocial(first);
    api->initSocial(first);
    api->loginSocialButton(SocialAuth::VK);
    ASSERT_EQ(first->view->loaded.size(), 1);

    // The sign-in in the window given up is ended, and the next one runs in the new window.
    api->initSocial(second);
    EXPECT_EQ(first->closes, 1);
    api->loginSocialButton(SocialAuth::OK);
    EXPECT_EQ(first->view->loaded.size(), 1);
    EXPECT_EQ(second->view->loaded.size(), 1);

    // Leaving the client ends it as well.
    api->destroy();
    EXPECT_EQ(second->closes, 1);
}

TEST_F(SocialHandOff, NoLogLineHoldsALocationATokenOrASecret) {
    signIn(SocialAuth::OK);
    const support::SeenRequest okLogin = awaitSocialLogin();
    replies.clear();
    signIn(SocialAuth::VK);
    awaitSocialLogin();

    // A transport error: Twitter turns away a verifier that it never gave, whose request carries tokens.
    window = make<ScriptedWindow>();
    api->initSocial(window);
    api->loginSocialButton(SocialAuth::TWITTER);
    ASSERT_TRUE(eventually([this] { return !window->view->loaded.isEmpty(); }));
    const QString page = window->view->loaded.last();
    const QString token = formDecode(QUrl(page).query())["oauth_token"].toText();
    locations.append(SocialHosts::fromSettings().redirectPage() + "?oauth_token=" + token +
                     "&oauth_verifier=forgedVerifier0123");
    window->view->arrive(locations.last());
    ASSERT_TRUE(
        eventually([this] { return log.lines.join('\n').contains("Social sign-in failed: Twitter : "); }));

    QStringList secrets = locations + QStringList{token, "forgedVerifier0123", okLogin.parameters["sig"],
                                                  sandbox.setting("TIRRASOL_KEY_CODE")};
    for (const QString& location : locations) {
        const Value answer = formDecode(location.section(QRegularExpression("[#?]"), 1));
        for (const char* field : {"access_token", "code", "oauth_token", "oauth_verifier"}) {
            if (const QString value = answer[field].toText(); !value.isEmpty())
                secrets.append(value);
        }
    }
    for (const char* name : {"TIRRASOL_OK_SECRET", "TIRRASOL_OK_APP_KEY", "TIRRASOL_MAILRU_SECRET",
                             "TIRRASOL_TWITTER_KEY", "TIRRASOL_TWITTER_SECRET"})
        secrets.append(sandbox.setting(name));

    const QString logged = log.lines.join('\n');
    EXPECT_TRUE(logged.contains(SOCIAL_LOGIN)) << logged;
    for (const QString& secret : secrets) {
        ASSERT_FALSE(secret.isEmpty());
        EXPECT_FALSE(logged.contains(secret)) << secret << "\n" << logged;
    }
}

/// A sharing extension that offers Facebook, and answers as the test tells it.
class ScriptedSharing : public Sharing {
public:
    bool isSupported() const override { return true; }
    bool offersFacebook() const override { return true; }
    void initFacebook(const QString& applicationId) override { calls.append("init " + applicationId); }
    bool isFacebookAuthenticated() const override { return false; }
    void logInToFacebook(const QStringList& permissions) override {
        calls.append("log in " + permissions.join(','));
    }
    void requestFacebookProfile(const QString& path, const QStringList& fields) override {
        calls.append("profile " + path + " " + fields.join(','));
    }

    QStringList calls;
};

TEST_F(SocialHandOff, WithoutASharingExtensionTheFacebookPathDoesNothing) {
    AuthAPITirrasol::activateShareExtension();
    api->initFB();
    api->loginFB();
    EXPECT_TRUE(log.lines.join('\n').contains("This is not Android OS"));
    EXPECT_THAT(sandbox.requests(), IsEmpty());
}

TEST_F(SocialHandOff, TheFacebookPathEndsInTheSocialLogin) {
    const auto sharing = make<ScriptedSharing>();
    Sharing::install(sharing);
    settings().facebookAppId = "123456789012345";
    AuthAPITirrasol::activateShareExtension();
    api->initFB();
    api->loginFB();
    sharing->dispatch(SharingEvent(SharingEvent::LOGIN_FAILED));
    sharing->dispatch(SharingEvent(SharingEvent::LOGGED_IN));
    EXPECT_THAT(
        sharing->calls,
        ElementsAre(
            "init 123456789012345", "log in public_profile,user_location,email,user_birthday",
            "profile me id,locale,picture,gender,age_range,last_name,first_name,name,email,birthday"));

    // The user name where there is one, else the first name; none of them keeps the login name.
    const std::pair<const char*, const char*> people[] = {
        {R"([{"id":"1","username":"olya.k","first_name":"Olya"}])", "olya.k"},
        {R"([{"id":"2","username":"","first_name":"Olya"}])", "Olya"},
        {R"([{"id":"3"}])", "Olya"},
    };
    for (const auto& [found, name] : people) {
        replies.clear();
        sharing->dispatch(SharingEvent(SharingEvent::GRAPH_RESPONSE, "me", *parseJson(found)));
        const support::SeenRequest login = awaitSocialLogin();
        EXPECT_EQ(AppConfig::login, name);
        EXPECT_EQ(login.parameters["platform"], "Facebook");
        EXPECT_EQ(*parseJson(login.parameters["userdata"].toUtf8()), parseJson(found)->at(0));
    }
    // Another graph path is no profile.
    sharing->dispatch(SharingEvent(SharingEvent::GRAPH_RESPONSE, "me/friends", *parseJson("[{}]")));
    EXPECT_EQ(sandbox.requests(SOCIAL_LOGIN).size(), 3);
}

}  // namespace
}  // namespace account
