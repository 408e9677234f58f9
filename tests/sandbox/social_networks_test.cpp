#include <ctime>
#include <functional>

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QUrl>

#include <httplib.h>

#include "support/sandbox.h"
#include "support/testing.h"

namespace {

using testing::HasSubstr;
using Fields = std::map<std::string, std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string md5(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

std::string encoded(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::string formOf(const Pairs& pairs) {
    std::string form;
    for (const auto& [name, value] : pairs)
        form += (form.empty() ? "" : "&") + encoded(name) + "=" + encoded(value);
    return form;
}

Fields decodeForm(const std::string& form) {
    Fields fields;
    for (const QByteArray& field : QByteArray::fromStdString(form).split('&')) {
        const qsizetype equals = field.indexOf('=');
        const auto decode = [](QByteArray text) {
            return QByteArray::fromPercentEncoding(text.replace('+', ' ')).toStdString();
        };
        if (!field.isEmpty())
            fields[decode(field.left(equals))] = equals < 0 ? "" : decode(field.mid(equals + 1));
    }
    return fields;
}

Pairs with(Pairs pairs, const Fields& changes) {
    for (const auto& [name, value] : changes) {
        std::erase_if(pairs, [&name = name](const auto& pair) { return pair.first == name; });
        if (!value.empty())
            pairs.emplace_back(name, value);
    }
    return pairs;
}

/// OAuth 1.0's signature base string, written here apart from the sandbox's own (RFC 5849, section 3.4.1).
std::string oauthBaseString(const std::string& method, const std::string& address, const Pairs& parameters) {
    Pairs sorted;
    for (const auto& [name, value] : parameters)
        sorted.emplace_back(encoded(name), encoded(value));
    std::ranges::sort(sorted);
    std::string normalized;
    for (const auto& [name, value] : sorted)
        normalized += (normalized.empty() ? "" : "&") + name + "=" + value;
    return method + "&" + encoded(address) + "&" + encoded(normalized);
}

std::string oauthSignature(const std::string& base, const std::string& consumerSecret,
                           const std::string& tokenSecret) {
    const std::string key = encoded(consumerSecret) + "&" + encoded(tokenSecret);
    return QMessageAuthenticationCode::hash(QByteArray::fromStdString(base), QByteArray::fromStdString(key),
                                            QCryptographicHash::Sha1)
        .toBase64()
        .toStdString();
}

TEST(OAuthSignature, GivesTheValuesOfThePublishedExamples) {
    // OAuth Core 1.0, appendix A.5, and RFC 5849, section 1.2: the same photo request, signed with the
    // consumer secret kd94hf93k423kf44 and the token secret pfkkdhi9sl3r4s00.
    const Pairs photo = {{"file", "vacation.jpg"},
                         {"size", "original"},
                         {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                         {"oauth_token", "nnch734d00sl2jdk"},
                         {"oauth_signature_method", "HMAC-SHA1"}};
    const std::string core = oauthBaseString("GET", "http://photos.example.net/photos",
                                             with(photo, {{"oauth_timestamp", "1191242096"},
                                                          {"oauth_nonce", "kllo9940pd9333jh"},
                                                          {"oauth_version", "1.0"}}));
    EXPECT_EQ(core,
              "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%"
              "3Ddpf43f3p2l4k3l03"
              "%26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%"
              "3D1191242096"
              "%26oauth_token%3Dnnch734d00sl2jdk%26oauth_version%3D1.0%26size%3Doriginal");
    EXPECT_EQ(oauthSignature(core, "kd94hf93k423kf44", "pfkkdhi9sl3r4s00"), "tR3+Ty81lMeYAr/Fid0kMTYa/WM=");
    const std::string rfc =
        oauthBaseString("GET", "http://photos.example.net/photos",
                        with(photo, {{"oauth_timestamp", "137131202"}, {"oauth_nonce", "chapoH"}}));
    EXPECT_EQ(oauthSignature(rfc, "kd94hf93k423kf44", "pfkkdhi9sl3r4s00"), "MdpQcU8iPSUjWoN/UDMsK2sui9I=");

    // RFC 5849, section 3.4.1.1: names given twice, encoded and empty values, sorted by name and then value.
    const Pairs request = {{"b5", "=%3D"},
                           {"a3", "a"},
                           {"c@", ""},
                           {"a2", "r b"},
                           {"oauth_consumer_key", "9djdj82h48djs9d2"},
                           {"oauth_token", "kkk9d7dh3k39sjv7"},
                           {"oauth_signature_method", "HMAC-SHA1"},
                           {"oauth_timestamp", "137131201"},
                           {"oauth_nonce", "7d8f3e4a"},
                           {"c2", ""},
                           {"a3", "2 q"}};
    EXPECT_EQ(oauthBaseString("POST", "http://example.com/request", request),
              "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%"
              "25253D%26c%2540%3D"
              "%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26oauth_signature_"
              "method%3DHMAC-"
              "SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkk9d7dh3k39sjv7");
}

/// A consent page: the host setting, the path and the fields that the client asks it with.
struct Page {
    const char* host;
    std::string path;
    Pairs fields;
};

/// Where a network sent the browser after a consent page.
struct Return {
    std::string page;  ///< The address up to the answer.
    char mark = 0;     ///< '#' or '?', what comes before the answer.
    Fields answer;
};

/// A Twitter request as the client signs it. `changes` replaces or (with an empty value) removes fields
/// before the signature is made.
struct TwitterCall {
    std::string path;
    std::string token;
    std::string tokenSecret;
    Fields changes;
    std::string consumerSecret;  ///< Empty for the application's own.
    Fields afterSigning;         ///< Changes that the signature does not cover.
};

class SocialNetworks : public testing::Test {
protected:
    std::string setting(const char* name) const { return sandbox.setting(name).toStdString(); }

    std::string redirect(const char* scheme = "https") const {
        return std::string(scheme) + "://" + setting("TIRRASOL_VK_OAUTH_HOST") + "/blank.html";
    }

    httplib::Client client(const char* host, const char* scheme = "https") const {
        httplib::Client client(std::string(scheme) + "://" + setting(host));
        client.set_ca_cert_path(setting("TIRRASOL_CA_FILE"));
        client.set_url_encode(false);
        client.set_read_timeout(std::chrono::minutes(1));
        return client;
    }

    httplib::Result get(const char* host, const std::string& path, const Pairs& query = {},
                        const httplib::Headers& headers = {}) const {
        return client(host).Get(query.empty() ? path : path + "?" + formOf(query), headers);
    }

    httplib::Result post(const char* host, const std::string& path, const Pairs& form) const {
        return client(host).Post(path, formOf(form), "application/x-www-form-urlencoded");
    }

    static QJsonDocument json(const httplib::Result& reply) {
        return reply ? QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)) : QJsonDocument();
    }

    /// "STATUS LOCATION BODY", for the refusals.
    static std::string outcome(const httplib::Result& reply) {
        if (!reply)
            return "lost";
        return std::to_string(reply->status) + " " + reply->get_header_value("Location") + " " + reply->body;
    }

    Page vkPage() const {
        return {"TIRRASOL_VK_OAUTH_HOST",
                "/authorize",
                {{"client_id", setting("TIRRASOL_VK_APP_ID")},
                 {"redirect_uri", redirect()},
                 {"scope", "4194316"},
                 {"display", "mobile"},
                 {"response_type", "token"},
                 {"v", "5.73"}}};
    }

    Page mailruPage() const {
        return {"TIRRASOL_MAILRU_OAUTH_HOST",
                "/oauth/authorize",
                {{"client_id", setting("TIRRASOL_MAILRU_APP_ID")},
                 {"response_type", "token"},
                 {"redirect_uri", redirect()},
                 {"display", "mobile"}}};
    }

    Page googlePage() const {
        const std::string apis = "https://" + setting("TIRRASOL_GOOGLE_APIS_HOST");
        return {"TIRRASOL_GOOGLE_ACCOUNTS_HOST",
                "/o/oauth2/auth",
                {{"redirect_uri", redirect()},
                 {"response_type", "token"},
                 {"client_id", setting("TIRRASOL_GOOGLE_CLIENT_ID")},
                 {"scope", apis + "/auth/userinfo.email " + apis + "/auth/userinfo.profile"}}};
    }

    Page okPage() const {
        return {"TIRRASOL_OK_HOST",
                "/oauth/authorize",
                {{"client_id", setting("TIRRASOL_OK_APP_ID")},
                 {"scope", "GET_EMAIL"},
                 {"response_type", "code"},
                 {"redirect_uri", redirect()},
                 {"layout", "m"}}};
    }

    /// Asks for a request token first, as the client does.
    Page twitterPage() {
        const Fields token = decodeForm(twitter({.path = "/oauth/request_token"})->body);
        requestSecret = token.at("oauth_token_secret");
        return {"TIRRASOL_TWITTER_API_HOST", "/oauth/authorize", {{"oauth_token", token.at("oauth_token")}}};
    }

    std::string show(const Page& page) const {
        const auto reply = get(page.host, page.path, page.fields);
        EXPECT_TRUE(reply && reply->status == 200) << outcome(reply);
        return reply ? reply->body : "";
    }

    /// Shows the page and posts the user's choice, as the page's form does.
    Return decide(const Page& page, const std::string& person, const std::string& decision) const {
        show(page);
        const auto reply =
            post(page.host, page.path, with(page.fields, {{"person", person}, {"decision", decision}}));
        EXPECT_TRUE(reply && reply->status == 303) << outcome(reply);
        const std::string location = reply ? reply->get_header_value("Location") : "";
        const std::size_t mark = location.find_first_of("#?");
        if (mark == location.npos)
            return {location};
        return {location.substr(0, mark), location[mark], decodeForm(location.substr(mark + 1))};
    }

    httplib::Result twitter(const TwitterCall& call) const {
        const std::string host = setting("TIRRASOL_TWITTER_API_HOST");
        Pairs fields = {{"oauth_callback", redirect()},
                        {"oauth_consumer_key", setting("TIRRASOL_TWITTER_KEY")},
                        {"oauth_nonce", "1f3a"},
                        {"oauth_signature_method", "HMAC-SHA1"},
                        {"oauth_timestamp", std::to_string(std::time(nullptr))},
                        {"oauth_version", "1.0"}};
        if (!call.token.empty())
            fields.emplace_back("oauth_token", call.token);
        fields = with(fields, call.changes);
        const std::string secret =
            call.consumerSecret.empty() ? setting("TIRRASOL_TWITTER_SECRET") : call.consumerSecret;
        const std::string base = oauthBaseString("GET", "https://" + host + call.path, fields);
        fields.emplace_back("oauth_signature", oauthSignature(base, secret, call.tokenSecret));
        return get("TIRRASOL_TWITTER_API_HOST", call.path, with(fields, call.afterSigning));
    }

    // Each network's whole sign-in for a demo person, up to the user record.

    QJsonObject vkUser(const std::string& person) {
        const Return back = decide(vkPage(), person, "allow");
        EXPECT_EQ(back.page + back.mark, redirect() + "#");
        EXPECT_TRUE(back.answer.contains("email"));
        return json(get(
            "TIRRASOL_VK_API_HOST", "/method/users.get",
            {{"uids", back.answer.at("user_id")},
             {"fields",
              "uid,first_name,last_name,nickname,screen_name,sex,bdate,timezone,photo_rec,city,email"},
             {"access_token", back.answer.at("access_token")},
             {"v", "5.73"}}))["response"][0]
            .toObject();
    }

    Pairs mailruCall(const std::string& token, const Fields& changes = {}) const {
        const std::string id = setting("TIRRASOL_MAILRU_APP_ID");
        const std::string sig = md5("app_id=" + id + "method=users.getInfosecure=1session_key=" + token +
                                    setting("TIRRASOL_MAILRU_SECRET"));
        return with({{"method", "users.getInfo"},
                     {"secure", "1"},
                     {"app_id", id},
                     {"session_key", token},
                     {"sig", sig}},
                    changes);
    }

    httplib::Result mailruApi(const Pairs& query, const char* scheme = "https") const {
        return client("TIRRASOL_MAILRU_API_HOST", scheme).Get("/platform/api?" + formOf(query));
    }

    QJsonObject mailruUser(const std::string& person) {
        const Return back = decide(mailruPage(), person, "allow");
        EXPECT_EQ(back.page + back.mark, redirect() + "#");
        return json(mailruApi(mailruCall(back.answer.at("access_token"))))[0].toObject();
    }

    QJsonObject googleUser(const std::string& person) {
        const Return back = decide(googlePage(), person, "allow");
        EXPECT_EQ(back.page + back.mark, redirect() + "#");
        return json(get("TIRRASOL_GOOGLE_APIS_HOST", "/oauth2/v1/userinfo",
                        {{"access_token", back.answer.at("access_token")}}))
            .object();
    }

    /// The code exchange, with the fields that the redirect brought.
    httplib::Result okExchange(const Fields& answer, const Fields& changes = {}) const {
        Pairs form(answer.begin(), answer.end());
        form = with(form, {{"redirect_uri", redirect()},
                           {"grant_type", "authorization_code"},
                           {"client_id", setting("TIRRASOL_OK_APP_ID")},
                           {"client_secret", setting("TIRRASOL_OK_SECRET")}});
        return post("TIRRASOL_OK_API_HOST", "/oauth/token.do", with(form, changes));
    }

    Pairs okCall(const std::string& token, const Fields& changes = {}) const {
        const std::string key = setting("TIRRASOL_OK_APP_KEY");
        const std::string sig = md5("application_key=" + key + "format=JSONmethod=users.getCurrentUser" +
                                    md5(token + setting("TIRRASOL_OK_SECRET")));
        return with({{"method", "users.getCurrentUser"},
                     {"access_token", token},
                     {"format", "JSON"},
                     {"application_key", key},
                     {"sig", sig}},
                    changes);
    }

    QJsonObject okUser(const std::string& person) {
        const Return back = decide(okPage(), person, "allow");
        EXPECT_EQ(back.page + back.mark, redirect() + "?");
        const std::string token = json(okExchange(back.answer))["access_token"].toString().toStdString();
        return json(post("TIRRASOL_OK_API_HOST", "/fb.do", okCall(token))).object();
    }

    QJsonObject twitterUser(const std::string& person) {
        const Page page = twitterPage();
        const Return back = decide(page, person, "allow");
        EXPECT_EQ(back.page + back.mark, redirect() + "?");
        const Fields access =
            decodeForm(twitter({.path = "/oauth/access_token",
                                .token = back.answer.at("oauth_token"),
                                .tokenSecret = requestSecret,
                                .changes = {{"oauth_verifier", back.answer.at("oauth_verifier")}}})
                           ->body);
        return json(twitter({.path = "/1.1/account/verify_credentials.json",
                             .token = access.at("oauth_token"),
                             .tokenSecret = access.at("oauth_token_secret")}))
            .object();
    }

    support::Sandbox sandbox;
    std::string requestSecret;
};

TEST_F(SocialNetworks, SignEachPersonInAndGiveTheirRecord) {
    using SignIn = std::function<QJsonObject(const std::string&)>;
    const SignIn vk = [this](const std::string& person) { return vkUser(person); };
    // The fields that the records must have, and one that they must not.
    const std::tuple<const char*, SignIn, const char*, QJsonObject, const char*> cases[] = {
        {"VK",
         vk,
         "2",
         {{"id", 583120002},
          {"first_name", "Pavel"},
          {"sex", 2},
          {"city", QJsonObject{{"id", 2}, {"title", "Saint Petersburg"}}}},
         "email"},
        {"VK without a city", vk, "3", {{"first_name", "Nadia"}, {"bdate", "5.1.1996"}}, "city"},
        {"MailRu",
         [this](const std::string& person) { return mailruUser(person); },
         "1",
         {{"uid", "1541077319117263591"},
          {"first_name", "Marina"},
          {"sex", 1},
          {"email", "marina.orlova@example.org"}},
         "id"},
        {"Google",
         [this](const std::string& person) { return googleUser(person); },
         "2",
         {{"id", "104572198301450000002"}, {"given_name", "Pavel"}, {"email", "pavel.sokolov@example.org"}},
         "first_name"},
        {"OK",
         [this](const std::string& person) { return okUser(person); },
         "1",
         {{"uid", "572000000001"},
          {"first_name", "Marina"},
          {"gender", "female"},
          {"email", "marina.orlova@example.org"}},
         "id"},
        // An id beyond what a double holds exactly, as the network's are, and the same written out.
        {"Twitter",
         [this](const std::string& person) { return twitterUser(person); },
         "3",
         {{"id", qint64(1460123456789012303)},
          {"id_str", "1460123456789012303"},
          {"screen_name", "nadiakim"},
          {"name", "Nadia Kim"}},
         "email"},
    };
    for (const auto& [network, signIn, person, expected, absent] : cases) {
        const QJsonObject user = signIn(person);
        for (const QString& name : expected.keys())
            EXPECT_EQ(user[name], expected[name]) << network << " " << name;
        EXPECT_FALSE(user.contains(absent)) << network << " " << absent;
    }
}

TEST_F(SocialNetworks, ShowSelfContainedConsentPagesThatEscapeWhatTheyCarry) {
    const std::pair<const char*, Page> pages[] = {{"VK", vkPage()},
                                                  {"MailRu", mailruPage()},
                                                  {"Google", googlePage()},
                                                  {"OK", okPage()},
                                                  {"Twitter", twitterPage()}};
    for (auto [network, page] : pages) {
        page.fields.emplace_back("state", "\"><script>alert(1)</script>");
        const std::string html = show(page);
        EXPECT_THAT(html, HasSubstr(std::string("<span class=\"tile\">") + network + "</span>")) << network;
        EXPECT_THAT(html, HasSubstr(">Allow</button>")) << network;
        EXPECT_THAT(html, HasSubstr(">Deny</button>")) << network;
        for (const char* person : {"Marina Orlova", "Pavel Sokolov", "Nadia Kim"})
            EXPECT_THAT(html, HasSubstr(person)) << network;
        for (const char* outside : {"<script", "<link", " src=", "url(", "@import"})
            EXPECT_THAT(html, testing::Not(HasSubstr(outside))) << network << " " << outside;
    }
}

TEST_F(SocialNetworks, SendTheUserBackWithEachNetworksRefusal) {
    const std::tuple<const char*, Return, std::string, Fields> cases[] = {
        {"VK",
         decide(vkPage(), "1", "deny"),
         redirect() + "#",
         {{"error", "access_denied"}, {"error_description", "User denied your request"}}},
        {"MailRu",
         decide(mailruPage(), "1", "deny"),
         redirect() + "#",
         {{"error", "access_denied"}, {"error_description", "The user denied access"}}},
        {"Google",
         decide(googlePage(), "1", "deny"),
         redirect() + "#",
         {{"error", "access_denied"}, {"error_description", "The user did not allow access"}}},
        {"OK", decide(okPage(), "1", "deny"), redirect() + "?", {{"error", "access_denied"}}},
    };
    for (const auto& [network, back, page, expected] : cases) {
        EXPECT_EQ(back.page + back.mark, page) << network;
        for (const auto& [name, value] : expected)
            EXPECT_EQ(back.answer.contains(name) ? back.answer.at(name) : "", value)
                << network << " " << name;
        EXPECT_FALSE(back.answer.contains("access_token") || back.answer.contains("code")) << network;
    }

    const Page page = twitterPage();
    const Return denied = decide(page, "1", "deny");
    EXPECT_EQ(denied.page + denied.mark, redirect() + "?");
    EXPECT_EQ(denied.answer, (Fields{{"denied", page.fields[0].second}}));
    EXPECT_THAT(outcome(twitter({.path = "/oauth/access_token",
                                 .token = page.fields[0].second,
                                 .tokenSecret = requestSecret,
                                 .changes = {{"oauth_verifier", "any"}}})),
                HasSubstr("401"));
}

TEST_F(SocialNetworks, RefuseWhatTheRealNetworksRefuse) {
    const std::string vkToken = decide(vkPage(), "1", "allow").answer.at("access_token");
    const std::string mailruToken = decide(mailruPage(), "1", "allow").answer.at("access_token");
    const Fields okAnswer = decide(okPage(), "1", "allow").answer;
    const std::string okToken = json(okExchange(okAnswer))["access_token"].toString().toStdString();
    const Page twitterConsent = twitterPage();

    const std::tuple<const char*, std::function<httplib::Result()>, std::vector<const char*>> cases[] = {
        {"VK: unknown application",
         [&] {
             return get("TIRRASOL_VK_OAUTH_HOST", "/authorize",
                        with(vkPage().fields, {{"client_id", "1234567"}}));
         },
         {"400 ", "not known"}},
        {"VK: a stranger's redirect",
         [&] {
             return get("TIRRASOL_VK_OAUTH_HOST", "/authorize",
                        with(vkPage().fields, {{"redirect_uri", "https://elsewhere.invalid/blank.html"}}));
         },
         {"400 ", "registered"}},
        {"VK: an allow sent to a stranger's redirect",
         [&] {
             return post("TIRRASOL_VK_OAUTH_HOST", "/authorize",
                         with(vkPage().fields, {{"redirect_uri", "https://elsewhere.invalid/blank.html"},
                                                {"person", "1"},
                                                {"decision", "allow"}}));
         },
         {"400 ", "registered"}},
        {"VK: code asked for",
         [&] {
             return get("TIRRASOL_VK_OAUTH_HOST", "/authorize",
                        with(vkPage().fields, {{"response_type", "code"}}));
         },
         {"303 ", "#error=unsupported_response_type"}},
        {"VK: unknown token",
         [&] {
             return get("TIRRASOL_VK_API_HOST", "/method/users.get",
                        {{"access_token", vkToken + "x"}, {"v", "5.73"}});
         },
         {"200 ", "\"error_code\":5"}},
        {"VK: no version",
         [&] {
             return get("TIRRASOL_VK_API_HOST", "/method/users.get", {{"access_token", vkToken}});
         },
         {"200 ", "\"error_code\":8"}},
        {"MailRu: wrong signature",
         [&] {
             return mailruApi(mailruCall(mailruToken, {{"sig", md5("app_id=1")}}));
         },
         {"400 ", "\"error_code\":104"}},
        {"MailRu: signed without the secret",
         [&] {
             return mailruApi(mailruCall(mailruToken, {{"secure", "0"}}));
         },
         {"400 ", "\"error_code\":104"}},
        {"MailRu: unknown token",
         [&] { return mailruApi(mailruCall(mailruToken + "x")); },
         {"400 ", "\"error_code\":102"}},
        {"MailRu: unknown application",
         [&] {
             return mailruApi(mailruCall(mailruToken, {{"app_id", "100000"}}));
         },
         {"400 ", "\"error_code\":101"}},
        {"MailRu: a call over plain http",
         [&] { return mailruApi(mailruCall(mailruToken), "http"); },
         {"400 ", "\"error_code\":100", "https only"}},
        {"Google: unknown token",
         [&] {
             return get("TIRRASOL_GOOGLE_APIS_HOST", "/oauth2/v1/userinfo", {{"access_token", "x"}});
         },
         {"401 ", "Invalid Credentials"}},
        {"Google: unknown scope",
         [&] {
             return get("TIRRASOL_GOOGLE_ACCOUNTS_HOST", "/o/oauth2/auth",
                        with(googlePage().fields, {{"scope", "contacts"}}));
         },
         {"303 ", "#error=invalid_scope"}},
        {"OK: wrong secret",
         [&] {
             return okExchange(decide(okPage(), "2", "allow").answer, {{"client_secret", "0123"}});
         },
         {"200 ", "\"error\":\"invalid_client\""}},
        {"OK: a code used twice",
         [&] { return okExchange(okAnswer); },
         {"200 ", "\"error\":\"invalid_grant\""}},
        {"OK: another redirect",
         [&] {
             return okExchange(decide(okPage(), "2", "allow").answer, {{"redirect_uri", redirect("http")}});
         },
         {"200 ", "\"error\":\"invalid_grant\""}},
        {"OK: wrong signature",
         [&] {
             return post("TIRRASOL_OK_API_HOST", "/fb.do", okCall(okToken, {{"format", "json"}}));
         },
         {"200 ", "\"error_code\":104"}},
        {"OK: unknown token",
         [&] { return post("TIRRASOL_OK_API_HOST", "/fb.do", okCall(okToken + "x")); },
         {"200 ", "\"error_code\":102"}},
        {"OK: unknown application key",
         [&] {
             return post("TIRRASOL_OK_API_HOST", "/fb.do", okCall(okToken, {{"application_key", "ABC"}}));
         },
         {"200 ", "\"error_code\":101"}},
        {"OK: XML unless JSON is asked for",
         [&] {
             return post("TIRRASOL_OK_API_HOST", "/fb.do", okCall(okToken, {{"format", ""}}));
         },
         {"200 ", "<error_code>104</error_code>"}},
        {"Twitter: wrong consumer secret",
         [&] { return twitter({.path = "/oauth/request_token", .consumerSecret = "other"}); },
         {"401 ", "\"code\":32"}},
        {"Twitter: a field changed after signing",
         [&] {
             return twitter({.path = "/oauth/request_token", .afterSigning = {{"oauth_nonce", "2"}}});
         },
         {"401 ", "\"code\":32"}},
        {"Twitter: unregistered callback",
         [&] {
             return twitter({.path = "/oauth/request_token",
                             .changes = {{"oauth_callback", "http://elsewhere.invalid/"}}});
         },
         {"403 ", "\"code\":415"}},
        {"Twitter: the redirect page over plain http as the callback",
         [&] {
             return twitter(
                 {.path = "/oauth/request_token", .changes = {{"oauth_callback", redirect("http")}}});
         },
         {"403 ", "\"code\":415"}},
        {"Twitter: old timestamp",
         [&] {
             return twitter({.path = "/oauth/request_token", .changes = {{"oauth_timestamp", "1191242096"}}});
         },
         {"401 ", "\"code\":135"}},
        {"Twitter: another signature method",
         [&] {
             return twitter(
                 {.path = "/oauth/request_token", .changes = {{"oauth_signature_method", "PLAINTEXT"}}});
         },
         {"401 ", "\"code\":32"}},
        {"Twitter: no consent yet",
         [&] {
             return twitter({.path = "/oauth/access_token",
                             .token = twitterConsent.fields[0].second,
                             .tokenSecret = requestSecret,
                             .changes = {{"oauth_verifier", "x"}}});
         },
         {"401 ", "\"code\":89"}},
        {"Twitter: unknown token",
         [&] {
             return twitter(
                 {.path = "/1.1/account/verify_credentials.json", .token = "x", .tokenSecret = "y"});
         },
         {"401 ", "\"code\":89"}},
        {"Twitter: consent for an unknown token",
         [&] {
             return get("TIRRASOL_TWITTER_API_HOST", "/oauth/authorize", {{"oauth_token", "x"}});
         },
         {"400 ", "no longer valid"}},
    };
    for (const auto& [what, request, expected] : cases) {
        const std::string seen = outcome(request());
        for (const char* part : expected)
            EXPECT_THAT(seen, HasSubstr(part)) << what;
    }
}

TEST_F(SocialNetworks, CheckTwitterSignaturesOverEveryPartOfARequest) {
    // Shaped like the request of RFC 5849, section 3.4.1.1: fields in the query, the form body and the
    // Authorization header, names given twice, encoded and empty values.
    const Page page = twitterPage();
    const Return back = decide(page, "2", "allow");
    const Fields token =
        decodeForm(twitter({.path = "/oauth/access_token",
                            .token = back.answer.at("oauth_token"),
                            .tokenSecret = requestSecret,
                            .changes = {{"oauth_verifier", back.answer.at("oauth_verifier")}}})
                       ->body);
    const std::string host = setting("TIRRASOL_TWITTER_API_HOST");
    const std::string path = "/1.1/account/verify_credentials.json";
    const Pairs header = {{"oauth_consumer_key", setting("TIRRASOL_TWITTER_KEY")},
                          {"oauth_token", token.at("oauth_token")},
                          {"oauth_signature_method", "HMAC-SHA1"},
                          {"oauth_timestamp", std::to_string(std::time(nullptr))},
                          {"oauth_nonce", "7d8f3e4a"}};
    Pairs signedFields = {{"b5", "=%3D"}, {"a3", "a"}, {"c@", ""}, {"a2", "r b"}, {"c2", ""}, {"a3", "2 q"}};
    signedFields.insert(signedFields.end(), header.begin(), header.end());
    const std::string signature =
        oauthSignature(oauthBaseString("POST", "https://" + host + path, signedFields),
                       setting("TIRRASOL_TWITTER_SECRET"), token.at("oauth_token_secret"));
    const auto send = [&](const std::string& sig) {
        std::string authorization = "OAuth realm=\"Example\"";
        for (const auto& [name, value] : with(header, {{"oauth_signature", sig}}))
            authorization += ", " + name + "=\"" + encoded(value) + "\"";
        return client("TIRRASOL_TWITTER_API_HOST")
            .Post(path + "?b5=%3D%253D&a3=a&c%40=&a2=r%20b", {{"Authorization", authorization}}, "c2&a3=2+q",
                  "application/x-www-form-urlencoded");
    };
    EXPECT_EQ(json(send(signature))["screen_name"].toString(), "pavel_sokolov") << outcome(send(signature));
    EXPECT_THAT(outcome(send(signature.substr(1))), HasSubstr("401 "));
}

}  // namespace
