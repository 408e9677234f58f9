// Each network's sign-in, from the first page to its one event: the consent pages and APIs are the
// sandbox's networks, the window is scripted, and the user's part on a consent page is played as a
// browser would play it.

#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include "account/social/oauth_google.h"
#include "account/social/oauth_mailru.h"
#include "account/social/oauth_ok.h"
#include "account/social/oauth_twitter.h"
#include "account/social/oauth_vk.h"
#include "account/social/social_auth.h"
#include "social_window.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace account {
namespace {

using support::eventually;
using testing::ElementsAre;
using testing::IsEmpty;

// Plays each network's sign-in in a scripted window and compares the recorded events with the
// expected ones. start() makes a provider and authorizes it, awaitPage() waits for its first page,
// act() or arrive() brings the window to an address, and awaitEvent() waits for the result. A
// provider talks either to the sandbox's networks or, when scripted, to replies set on the
// sandbox's web host. The window, the provider and the events are fixture fields that start()
// replaces, so a case is finished before the next one begins. SocialSwitch reuses the window and
// the events for SocialAuth, which chooses the provider itself.
struct Reply {
    const char* path;
    support::Script script;
};

/// The network's sign-in as the switch makes it; `api`, where given, puts its API on the web host, whose
/// replies a case scripts.
Ptr<OAuthProvider> makeProvider(const QString& network, const support::Sandbox& sandbox, bool scripted) {
    const SocialConfig c = SocialConfig::fromSettings();
    // Each API base below is the part of the scripted path that comes before the provider's own
    // suffix: Google's "/oauth2/v1/" plus "userinfo" gives the "/oauth2/v1/userinfo" of the
    // tables, while VK's base is the bare host, before "/method/users.get".
    const auto on = [&](const QString& path) { return scripted ? sandbox.url(path) : QString(); };
    if (network == SocialAuth::VK)
        return make<OAuthVK>(c.vkAppID, "", "", on(""));
    if (network == SocialAuth::OK)
        return make<OAuthOK>(c.okAppID, c.okSecretID, c.okAppKEY, "", "", on(""));
    if (network == SocialAuth::MAILRU)
        return make<OAuthMailRu>(c.mailruAppID, c.mailruSecretID, "", "", on("/platform/api"));
    if (network == SocialAuth::GOOGLE)
        return make<OAuthGoogle>(c.googleAppID, "", "", on("/oauth2/v1/"));
    // Twitter has no test of its own, so a name that matches none of the networks above also ends
    // up here.
    return make<OAuthTwitter>(c.twitterAppID, c.twitterSecretID, "", on(""));
}

class SocialSignIn : public testing::Test {
protected:
    SocialSignIn() {
        useSocialNetworksOf(sandbox);
        EXPECT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
    }

    /// Makes a provider in a new window, and records its events as "success NAME" or "fail DESCRIPTION".
    Ptr<OAuthProvider> start(const QString& network, bool scripted = false) {
        window = make<ScriptedWindow>();
        events.clear();
        provider = makeProvider(network, sandbox, scripted);
        // The listeners are added before authorize(), because a provider may send its event while
        // that call is still running.
        provider->on(OAuthEvents::SUCCESS, owner, [this](Event& event) { record(event); });
        provider->on(OAuthEvents::FAIL, owner, [this](Event& event) { record(event); });
        provider->authorize(window);
        return provider;
    }

    /// The page that the window was asked to show last, once it has been asked.
    QString awaitPage(qsizetype count = 1) {
        // An event also ends the wait, since a sign-in can fail before it has a page to show.
        // value() then gives an empty string instead of reading past the list. With the default
        // count the result is the first page, at index 0.
        EXPECT_TRUE(eventually([&] { return window->view->loaded.size() >= count || !events.isEmpty(); }));
        return window->view->loaded.value(count - 1);
    }

    /// A step of the user's: "allow" or "deny" on the consent page, or the redirect page with this text
    /// after its address.
    void act(const QString& step) {
        const QString page = awaitPage();
        const QString redirect = provider->redirectAddress();
        // For "allow" and "deny", decide() plays the consent page and returns the address that the
        // network sends the window to. Other steps skip the consent page: "#code=c0de" arrives as
        // the redirect address with that fragment.
        window->view->arrive(step == "allow" || step == "deny" ? decide(page, step) : redirect + step);
    }

    // Gives the first event since start(). On a timeout the check fails and the result is an empty
    // string, so the caller runs on and can still clean up.
    QString awaitEvent() {
        EXPECT_TRUE(eventually([this] { return !events.isEmpty(); }));
        return events.value(0);
    }

    support::Sandbox sandbox;
    const Ptr<Object> owner = make<Object>();
    Ptr<ScriptedWindow> window;
    Ptr<OAuthProvider> provider;
    QStringList events;
    // The record of the latest event. start() does not reset it, so it is read only after an event
    // of the current case has come.
    Value lastJson;

private:
    void record(Event& event) {
        // The cast is to a reference, so an event of another class throws instead of being
        // recorded wrongly.
        const auto& result = dynamic_cast<OAuthEvents&>(event);
        events.append(QString::fromStdString(result.type()) + ' ' + result.description);
        lastJson = result.json;
    }
};

struct Case {
    const char* network;
    /// Whether the API answers from the web host's scripts rather than from the sandbox's network.
    bool scripted;
    // Played in order through act(). A row without steps expects its event before any page is
    // shown.
    std::vector<QString> steps;
    std::vector<Reply> replies;
    // Compared as a prefix, so "fail Vkontakte : " accepts whatever the JSON parser says about
    // "{oops".
    QString outcome;
    /// A field of the user record or of the fail's details, and its text.
    std::pair<const char*, const char*> detail = {};
};

// The body is sent as it stands and need not be JSON: rows also use it for HTML, XML, form fields
// and broken text.
const auto JSON = [](const char* body, int status = 200) {
    return support::Script{.status = status, .body = QByteArray(body)};
};
// Serves as the answer for the request token and for the access token, as both have the same two
// fields.
constexpr auto TWITTER_TOKEN = "oauth_token=rt0&oauth_token_secret=rs0";

TEST_F(SocialSignIn, EachNetworkEndsInItsOneEvent) {
    // The scripted rows show how a failed call gets its description. An error text in the body
    // wins over the HTTP status: VK's 401 with an error_description gives "Token expired", and
    // MailRu's 503 with an error_msg gives "Unavailable". Where the body has no such text, as in
    // VK's 502 with HTML or Google's 500 with "{}", the description names the status. An error
    // body counts as a failure under status 200 as well.
    const Case cases[] = {
        // Consent, and the user record as the network gave it.
        {SocialAuth::VK, false, {"allow"}, {}, "success Vkontakte", {"city", "Moscow"}},
        {SocialAuth::OK, false, {"allow"}, {}, "success Odnoklassniki", {"first_name", "Marina"}},
        {SocialAuth::MAILRU, false, {"allow"}, {}, "success Mailru", {"first_name", "Marina"}},
        {SocialAuth::GOOGLE, false, {"allow"}, {}, "success Google", {"given_name", "Marina"}},
        {SocialAuth::TWITTER, false, {"allow"}, {}, "success Twitter", {"screen_name", "marina_o"}},

        // Refusals on the consent pages.
        {SocialAuth::VK,
         false,
         {"deny"},
         {},
         "fail Vkontakte : User denied your request",
         {"error", "access_denied"}},
        {SocialAuth::OK,
         false,
         {"deny"},
         {},
         "fail Odnoklassniki : access_denied",
         {"error", "access_denied"}},
        {SocialAuth::GOOGLE, false, {"deny"}, {}, "fail Google : The user did not allow access"},

        // VK.
        {SocialAuth::VK,
         false,
         {"#code=c0de"},
         {},
         "fail Vkontakte : Use response_type=token instead response_type=code"},
        {SocialAuth::VK,
         false,
         {"?err=2"},
         {},
         "fail Vkontakte : Please clear all sessions and cookies and relogin"},
        {SocialAuth::VK, false, {"#access_token=t0k"}, {}, "fail Vkontakte : No user id in the answer"},
        {SocialAuth::VK,
         false,
         {"#access_token=&user_id=7"},
         {},
         "fail Vkontakte : No access token in the answer"},
        {SocialAuth::VK,
         true,
         {"#access_token=t0k&user_id=7"},
         {{"/method/users.get", JSON(R"({"error":{"error_code":6,"error_msg":"Too many requests"}})")}},
         "fail Vkontakte : Too many requests",
         {"error_code", "6"}},
        {SocialAuth::VK,
         true,
         {"#access_token=t0k&user_id=7"},
         {{"/method/users.get", JSON(R"({"response":[]})")}},
         "fail Vkontakte : No user record in the answer"},
        {SocialAuth::VK,
         true,
         {"#access_token=t0k&user_id=7"},
         {{"/method/users.get", JSON("{oops")}},
         "fail Vkontakte : "},
        {SocialAuth::VK,
         true,
         {"#access_token=t0k&user_id=7"},
         {{"/method/users.get",
           JSON(R"({"error":"invalid_token","error_description":"Token expired"})", 401)}},
         "fail Vkontakte : Token expired"},
        {SocialAuth::VK,
         true,
         {"#access_token=t0k&user_id=7"},
         {{"/method/users.get", JSON("<html>down</html>", 502)}},
         "fail Vkontakte : ioError: The server answered with status 502",
         {"type", "ioError"}},
        {SocialAuth::VK,
         true,
         {"#access_token=t0k&user_id=7"},
         {{"/method/users.get", JSON(R"({"response":[{"id":7,"first_name":"Ira","city":{"id":9}}]})")},
          {"/method/places.getCityById", JSON(R"({"response":[]})")}},
         "success Vkontakte",
         {"city", "[record]"}},

        // MailRu.
        {SocialAuth::MAILRU,
         false,
         {"?code=c0de"},
         {},
         "fail Mailru : Use response_type=token instead response_type=code"},
        {SocialAuth::MAILRU, false, {"#access_token="}, {}, "fail Mailru : No access token in the answer"},
        {SocialAuth::MAILRU,
         true,
         {"#access_token=t0k"},
         {{"/platform/api", JSON(R"({"error":{"error_code":104,"error_msg":"Invalid signature"}})")}},
         "fail Mailru : Invalid signature"},
        {SocialAuth::MAILRU,
         true,
         {"#access_token=t0k"},
         {{"/platform/api", JSON("[]")}},
         "fail Mailru : Empty JSON"},
        {SocialAuth::MAILRU,
         true,
         {"#access_token=t0k"},
         {{"/platform/api", JSON(R"({"error":{"error_msg":"Unavailable"}})", 503)}},
         "fail Mailru : Unavailable"},

        // Google.
        {SocialAuth::GOOGLE,
         false,
         {"?code=c0de"},
         {},
         "fail Google : Use response_type=token instead response_type=code"},
        {SocialAuth::GOOGLE,
         true,
         {"#access_token=t0k"},
         {{"/oauth2/v1/userinfo", JSON(R"({"error":{"code":401,"message":"Invalid Credentials"}})")}},
         "fail Google : Invalid Credentials"},
        {SocialAuth::GOOGLE,
         true,
         {"#access_token=t0k"},
         {{"/oauth2/v1/userinfo", JSON("{}", 500)}},
         "fail Google : ioError: The server answered with status 500"},
        {SocialAuth::GOOGLE,
         true,
         {"#access_token=t0k"},
         {{"/oauth2/v1/userinfo", JSON("{}")}},
         "fail Google : No user record in the answer"},

        // OK.
        {SocialAuth::OK,
         true,
         {"?code=c0de"},
         {{"/oauth/token.do", JSON(R"({"error":"invalid_grant","error_description":"Expired code"})")}},
         "fail Odnoklassniki : Expired code"},
        {SocialAuth::OK,
         true,
         {"?code=c0de"},
         {{"/oauth/token.do", JSON("{}")}},
         "fail Odnoklassniki : No access token in the answer"},
        {SocialAuth::OK,
         true,
         {"?code=c0de"},
         {{"/oauth/token.do", JSON(R"({"access_token":"t0k"})")}, {"/fb.do", JSON("<uid>1</uid>")}},
         "fail Odnoklassniki : XML code sended",
         {"method", "users.getCurrentUser"}},
        {SocialAuth::OK,
         true,
         {"?code=c0de"},
         {{"/oauth/token.do", JSON(R"({"access_token":"t0k"})")},
          {"/fb.do", JSON(R"({"error_code":102,"error_msg":"PARAM_SESSION_EXPIRED"})")}},
         "fail Odnoklassniki : PARAM_SESSION_EXPIRED"},
        {SocialAuth::OK,
         true,
         {"?code=c0de"},
         {{"/oauth/token.do", JSON("", 500)}},
         "fail Odnoklassniki : ioError: The server answered with status 500"},

        // Twitter.
        {SocialAuth::TWITTER,
         true,
         {},
         {{"/oauth/request_token", JSON("", 401)}},
         "fail Twitter : ioError: The server answered with status 401"},
        {SocialAuth::TWITTER,
         true,
         {},
         {{"/oauth/request_token", JSON("oauth_callback_confirmed=true")}},
         "fail Twitter : No request token in the answer"},
        {SocialAuth::TWITTER,
         true,
         {"?oauth_token=rt0&oauth_verifier=v0"},
         {{"/oauth/request_token", JSON(TWITTER_TOKEN)}, {"/oauth/access_token", JSON("", 401)}},
         "fail Twitter : ioError: The server answered with status 401"},
        {SocialAuth::TWITTER,
         true,
         {"?oauth_token=rt0&oauth_verifier=v0"},
         {{"/oauth/request_token", JSON(TWITTER_TOKEN)},
          {"/oauth/access_token", JSON(TWITTER_TOKEN)},
          {"/1.1/account/verify_credentials.json", JSON(R"({"error":{"error_msg":"Rate limit exceeded"}})")}},
         "fail Twitter : Rate limit exceeded"},
    };
    for (const Case& c : cases) {
        const QString name = QString(c.network) + " " + (c.steps.empty() ? "" : c.steps.front());
        // The replies are in place before start(), because Twitter asks for its request token
        // before it has a page to show.
        for (const auto& [path, script] : c.replies)
            sandbox.script(path, script);
        start(c.network, c.scripted);
        for (const QString& step : c.steps)
            act(step);

        const QString outcome = awaitEvent();
        EXPECT_TRUE(outcome.startsWith(c.outcome)) << name << ": " << outcome;
        // Success and failure are recorded in the same list, so a sign-in that reported both would
        // be caught here.
        EXPECT_EQ(events.size(), 1) << name;
        if (c.detail.first) {
            // VK's city is first an id, which a second call turns into a name. "Moscow" is the
            // text once that worked; with an empty answer the record {"id":9} stays, its text is
            // "[record]", and the sign-in still succeeds.
            EXPECT_EQ(lastJson[c.detail.first].toText(), c.detail.second) << name;
        }
        // Without a page there is nothing to close, but the busy indicator must be gone. Once the
        // redirect has been answered, the window has to be closed, whatever the outcome.
        if (c.steps.empty())
            EXPECT_TRUE(window->view->loaded.isEmpty() && !window->busy) << name;
        else
            EXPECT_TRUE(window->closed && !window->isShowing()) << name;
        // Ends the provider before the next row, since a late event would land in the list that
        // the rows share.
        provider->destroy();
    }
}

/// What each network's redirect page may bring, and the API path that each answer leads to.
const std::pair<const char*, const char*> REDIRECT_ANSWERS[] = {
    {SocialAuth::VK, "#access_token=t0k&user_id=7"},
    {SocialAuth::VK, "#error_description=Go+away"},
    {SocialAuth::MAILRU, "#access_token=t0k"},
    {SocialAuth::GOOGLE, "#access_token=t0k"},
    {SocialAuth::OK, "?code=c0de"},
    {SocialAuth::OK, "?error=access_denied"},
    {SocialAuth::TWITTER, "?oauth_token=rt0&oauth_verifier=v0"},
};
// There are seven redirect answers but five paths: VK's error_description and OK's error end the
// sign-in without an API call. The other five lead to one path each, so every path must have been
// asked exactly once.
const char* const ANSWERED_PATHS[] = {"/method/users.get", "/platform/api", "/oauth2/v1/userinfo",
                                      "/oauth/token.do", "/oauth/access_token"};

TEST_F(SocialSignIn, OnlyTheRedirectPageAnswers) {
    // Pages that merely look like the answer: another host, another path, another port or kind of address.
    const auto elsewhere = [](const QString& redirect) {
        // Each copy is changed in one part only, so a comparison that overlooks that part is found
        // out. The fifth address, on another host, carries the whole redirect address in its
        // query, which catches a plain text search.
        QUrl host(redirect), path(redirect), scheme(redirect), port(redirect);
        host.setHost("stranger.example");
        path.setPath("/blank.html.evil");
        scheme.setScheme("ftp");
        // port() is -1 when the address names none; the copy then gets port 0, which still differs
        // from the original.
        port.setPort(port.port() + 1);
        return QStringList{host.toString(), path.toString(), scheme.toString(), port.toString(),
                           "https://stranger.example/?next=" + redirect};
    };
    // Twitter shows no page until it has a request token, so without this reply awaitPage() would
    // find a failure instead.
    sandbox.script("/oauth/request_token", {.body = TWITTER_TOKEN});
    for (const auto& [network, answer] : REDIRECT_ANSWERS) {
        start(network, true);
        awaitPage();
        for (const QString& page : elsewhere(provider->redirectAddress()))
            window->view->arrive(page + answer);
        EXPECT_THAT(events, IsEmpty()) << network << answer;
        EXPECT_FALSE(window->closed) << network << answer;

        // The provider still waits for the real answer, which the web host then refuses.
        window->view->arrive(provider->redirectAddress() + answer);
        // Checked without waiting: the window closes as the answer arrives, not when the API has
        // replied.
        EXPECT_TRUE(window->closed) << network << answer;
        // Where the answer leads to an API call, the event follows the reply to it. Waiting here
        // ensures that the request has been made before destroy(), so the counts after the loop
        // are complete.
        awaitEvent();
        provider->destroy();
    }
    for (const char* path : ANSWERED_PATHS)
        EXPECT_EQ(sandbox.requests(path).size(), 1) << path;
}

// Every network sends the user back over https, but a redirect page that its server or the user has put on
// plain http is still the same page.
TEST_F(SocialSignIn, TheRedirectPageAnswersOverEitherScheme) {
    sandbox.script("/oauth/request_token", {.body = TWITTER_TOKEN});
    for (const auto& [network, answer] : REDIRECT_ANSWERS) {
        start(network, true);
        awaitPage();
        QUrl plain(provider->redirectAddress());
        // Host, port and path stay as they were, so only the scheme can make the provider turn the
        // page away.
        plain.setScheme("http");
        window->view->arrive(plain.toString() + answer);
        EXPECT_TRUE(window->closed) << network << answer;
        awaitEvent();
        provider->destroy();
    }
    // A closed window alone would not show that the answer was understood; the one request per
    // path shows that its values were taken up and used.
    for (const char* path : ANSWERED_PATHS)
        EXPECT_EQ(sandbox.requests(path).size(), 1) << path;
}

/// A loopback port that hears what a client sends first, and answers nothing.
class Eavesdropper {
public:
    // No port is given, so the system picks a free one, and host() can name it only after this
    // call.
    Eavesdropper() { EXPECT_TRUE(server_.listen(QHostAddress::LocalHost)); }

    QString host() const { return "127.0.0.1:" + QString::number(server_.serverPort()); }
    /// The first bytes of the first connection, once they have come.
    QByteArray firstBytes() {
        QTcpSocket* client = nullptr;
        // nextPendingConnection() gives null until somebody connects. The first socket is then
        // kept, and later rounds only wait for its bytes.
        const bool heard = eventually([&] {
            client = client ? client : server_.nextPendingConnection();
            return client && client->bytesAvailable() > 0;
        });
        // peek() leaves the bytes in the socket, and fewer than 16 will do, as the caller looks at
        // the first one only. The socket belongs to server_, which deletes it.
        return heard ? client->peek(16) : QByteArray();
    }

private:
    QTcpServer server_;
};

// A token, a signature or a verifier that went over plain http would be anybody's on the way.
TEST_F(SocialSignIn, TokensSignaturesAndVerifiersGoOnlyToHttpsAddresses) {
    for (const char* network :
         {SocialAuth::VK, SocialAuth::OK, SocialAuth::MAILRU, SocialAuth::GOOGLE, SocialAuth::TWITTER})
        EXPECT_EQ(QUrl(makeProvider(network, sandbox, false)->redirectAddress()).scheme(), "https")
            << network;
    // Twitter sends the user back to its callback, with the request token and the verifier.
    const auto twitter = make<OAuthTwitter>("key", "secret");
    const QList<OAuthParameter> fields = twitter->signedFields("https://api.example/oauth/request_token");
    ASSERT_EQ(fields.first().first, "oauth_callback");
    EXPECT_EQ(QUrl(fields.first().second).scheme(), "https");

    // MailRu's profile call carries the access token and the signature.
    Eavesdropper api;
    // Set before start(), because the provider is made from the settings there.
    settings().mailruApiHost = api.host();
    start(SocialAuth::MAILRU);
    awaitPage();
    window->view->arrive(provider->redirectAddress() + "#access_token=t0k");
    // The listener never replies, so no event can be waited for. The bytes that arrive are the
    // evidence, and destroy() then ends a call that is still open.
    const QByteArray opening = api.firstBytes();
    // A TLS connection opens with a handshake record, whose first byte is 0x16. A plain HTTP
    // request would begin with the letters of its method, such as "GET".
    EXPECT_TRUE(opening.startsWith('\x16')) << "not a TLS handshake but " << opening.toStdString();
    provider->destroy();
}

TEST_F(SocialSignIn, ValuesFromTheRedirectGoIntoRequestsEncoded) {
    // Each value hides a separator behind percent signs. "a%26v%3D1" is read from the redirect as
    // "a&v=1"; put into the next request unencoded, it would split into the token "a" and a second
    // parameter v=1. The sandbox must see the value whole.
    const std::tuple<const char*, const char*, const char*, const char*, const char*> cases[] = {
        {SocialAuth::VK, "#access_token=a%26v%3D1&user_id=7%20and%208", "/method/users.get", "access_token",
         "a&v=1"},
        {SocialAuth::VK, "#access_token=t&user_id=7%20and%208", "/method/users.get", "uids", "7 and 8"},
        {SocialAuth::MAILRU, "#access_token=a%26method%3Dx", "/platform/api", "session_key", "a&method=x"},
        {SocialAuth::GOOGLE, "#access_token=a%23b%26c", "/oauth2/v1/userinfo", "access_token", "a#b&c"},
        {SocialAuth::OK, "?code=a%26grant_type%3Dx", "/oauth/token.do", "code", "a&grant_type=x"},
    };
    for (const auto& [network, answer, path, field, value] : cases) {
        sandbox.script(path, {.body = "{}"});
        start(network, true);
        awaitPage();
        window->view->arrive(provider->redirectAddress() + answer);
        ASSERT_TRUE(eventually([&, path = path] { return !sandbox.requests(path).isEmpty(); })) << path;
        const support::SeenRequest seen = sandbox.requests(path).last();
        EXPECT_EQ(seen.parameters.value(field), value) << network << answer;
        // Networks that send no grant_type pass through the default. For OK the field is real, and
        // a code that broke out of its parameter could turn it into "x".
        EXPECT_EQ(seen.parameters.value("grant_type", "authorization_code"), "authorization_code") << answer;
        awaitEvent();
        provider->destroy();
    }
}

TEST_F(SocialSignIn, AWindowClosedBeforeTheRedirectEndsTheSignInWithoutAnEvent) {
    for (const char* network :
         {SocialAuth::VK, SocialAuth::OK, SocialAuth::MAILRU, SocialAuth::GOOGLE, SocialAuth::TWITTER}) {
        start(network);
        ASSERT_FALSE(awaitPage().isEmpty()) << network << events.join(';');
        window->view->arrive(window->view->loaded.last());
        window->pressClose();
        // Counts the user's own close; the provider must not answer it by closing the window a
        // second time.
        EXPECT_EQ(window->closes, 1) << network;

        // Nothing listens any more, not even to the very answer.
        window->setIsClosed(false);
        window->view->arrive(provider->redirectAddress() +
                             "#access_token=t0k&user_id=7?code=c0de&oauth_verifier=v0");
        EXPECT_EQ(window->closes, 1) << network;
        EXPECT_THAT(events, IsEmpty()) << network;
    }
}

TEST_F(SocialSignIn, AFirstPageThatFailsLeavesNoBusyIndicatorAndTheWindowWaiting) {
    start(SocialAuth::VK);
    awaitPage();
    ASSERT_TRUE(window->busy);
    window->view->failToLoad();
    EXPECT_THAT(events, ElementsAre("fail Vkontakte : The server was not found"));
    EXPECT_EQ(lastJson["errorID"].toInt(), -105);
    EXPECT_FALSE(window->busy);
    EXPECT_FALSE(window->closed);

    // The user may still go on in the window; each page that loads gets the keyboard.
    window->view->arrive(provider->redirectAddress() + "#code=c0de");
    // Only the page that arrived counts; the failed load took no focus.
    EXPECT_EQ(window->view->focused, 1);
    // A failed first page reports its failure but does not end the sign-in: the provider goes on
    // listening, and the code in the redirect then brings the second event and the close.
    EXPECT_EQ(events.size(), 2);
    EXPECT_TRUE(window->closed);
}

// Tests the choice of a provider by SocialAuth. These tests do not call start(), so the provider
// field stays null, and events are recorded by description alone: "Odnoklassniki : access_denied",
// without the "fail" in front.
class SocialSwitch : public SocialSignIn {
protected:
    /// A switch on the settings, but with these ids.
    Ptr<SocialAuth> makeSwitch(const std::function<void(SocialConfig&)>& change = {}) {
        SocialConfig config = SocialConfig::fromSettings();
        if (change)
            change(config);
        window = make<ScriptedWindow>();
        auto socialAuth = make<SocialAuth>(window, config);
        for (const char* type : {OAuthEvents::SUCCESS, OAuthEvents::FAIL})
            socialAuth->on(type, owner, [this](Event& event) {
                events.append(dynamic_cast<OAuthEvents&>(event).description);
            });
        return socialAuth;
    }
};

TEST_F(SocialSwitch, AnUnknownApplicationFailsWithinAuthorizeAndLeavesTheWindowAlone) {
    // The pointer to member names the one id that a row overwrites; the others keep their values
    // from the settings.
    const std::tuple<const char*, QString SocialConfig::*, const char*> cases[] = {
        {SocialAuth::VK, &SocialConfig::vkAppID, ""},
        {SocialAuth::VK, &SocialConfig::vkAppID, "0"},
        {SocialAuth::MAILRU, &SocialConfig::mailruAppID, ""},
        {SocialAuth::GOOGLE, &SocialConfig::googleAppID, "0"},
    };
    for (const auto& [network, id, value] : cases) {
        events.clear();
        // The captures are copies made by name, because id and value are structured bindings,
        // which a lambda could not capture directly before C++20.
        const auto configure = [id = id, value = value](SocialConfig& config) { config.*id = value; };
        // The switch is a temporary that this statement drops, and nothing is waited for
        // afterwards, so the failure has to be sent during authorize() itself.
        makeSwitch(configure)->authorize(network);
        EXPECT_THAT(events, ElementsAre(QString(network) + " : Unknown appID"));
        EXPECT_TRUE(window->view->loaded.isEmpty() && !window->busy) << network;
    }
}

TEST_F(SocialSwitch, AnUnknownNetworkMakesNothing) {
    // Names are matched with their case: "vkontakte" is not "Vkontakte". Facebook is refused here
    // because its sign-in goes through the sharing extension.
    for (const char* type : {"Facebook", "", "vkontakte"}) {
        makeSwitch()->authorize(type);
        EXPECT_TRUE(window->view->loaded.isEmpty()) << type;
    }
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(sandbox.requests(), IsEmpty());
}

TEST_F(SocialSwitch, ANewSignInReleasesTheOneThatRuns) {
    const auto socialAuth = makeSwitch();
    socialAuth->authorize(SocialAuth::VK);
    // Both networks come back to this one page, so OK's provider sees VK's answer below as well.
    // OK takes its code from the query, "?code=", so the fragment "#code=c0de" does not end its
    // sign-in and the address after it is still heard.
    const QString redirect = SocialHosts::fromSettings().redirectPage();
    socialAuth->authorize(SocialAuth::OK);
    // The close comes from releasing VK's sign-in. The same window then serves OK's, which is why
    // it has been asked for two pages.
    EXPECT_EQ(window->closes, 1);
    ASSERT_EQ(window->view->loaded.size(), 2);

    // VK's answer reaches nobody; OK's is heard once, and passed on as a copy.
    window->view->arrive(redirect + "#code=c0de");
    window->view->arrive(redirect + "?error=access_denied");
    EXPECT_THAT(events, ElementsAre("Odnoklassniki : access_denied"));

    socialAuth->destroy();
    window->view->arrive(redirect + "?error=again");
    EXPECT_EQ(events.size(), 1);
}

TEST(OAuthEvents, ACloneCarriesTheSameValuesAndTheVeryRecord) {
    const Value json = Value::record({{"error", "Unknown appID"}});
    // The two flags differ, so a clone that swapped them or fell back to equal defaults would
    // show.
    const OAuthEvents event(OAuthEvents::FAIL, "Mailru : Unknown appID", json, true, false);
    const OAuthEvents copy = event.clone();
    EXPECT_EQ(copy.type(), "fail");
    EXPECT_EQ(copy.description, event.description);
    // Tests identity, not equality: the copy shares the record, so a change made through one event
    // would be seen through the other.
    EXPECT_TRUE(copy.json.isSameAs(json));
    EXPECT_TRUE(copy.bubbles());
    EXPECT_FALSE(copy.cancelable());
}

}  // namespace
}  // namespace account
