// What the account API client sends, keeps, reports and logs.

#include "account/api/api_reply.h"
#include "account/api/auth_api_tirrasol.h"
#include "account/api/signature.h"
#include "platform/base/digest.h"
#include "platform/net/url.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace account {
namespace {

using support::eventually;
using testing::ElementsAre;
using testing::IsEmpty;

// The fixture makes it the signing key, so the tests can work out the expected signatures
// themselves.
constexpr auto KEY = "testKey0123";
constexpr auto AUTH = "/mobile-api/auth";
constexpr auto INDEX = "/mobile-api/index";

// Runs the client against a sandbox server. Reports land in `replies` or `failures`, and the
// requests are read back from the sandbox.
class AccountApi : public testing::Test {
protected:
    // These settings are static and shared by the whole process, so they are written anew before
    // each test. The "pt" reappears as `lang=pt` in the signed forms and as `setLang=pt-BR` in the
    // VIP payment.
    AccountApi() {
        Http::trustCertificates(sandbox.caCertificate());
        AppConfig::SERVER_URL = sandbox.setting("TIRRASOL_WEB_HOST");
        AppConfig::KEY_CODE = KEY;
        AppConfig::lang = "pt";
    }

    // Gives a new client on each call. Tests often keep no pointer to it, as in
    // `client()->requestIndex()`, and still expect its report.
    Ptr<AuthAPITirrasol> client() {
        return make<AuthAPITirrasol>(
            AuthAPITirrasol::Report{owner, [this](const QString& text) { replies.append(text); }},
            AuthAPITirrasol::Report{owner, [this](const QString& text) { failures.append(text); }});
    }

    /// Waits for the next report, and gives the latest request.
    support::SeenRequest awaitReport() {
        // Counted at the time of the call, so call this right after the request: a report that
        // came in earlier does not count.
        const qsizetype before = replies.size() + failures.size();
        EXPECT_TRUE(eventually([&] { return replies.size() + failures.size() > before; }));
        return sandbox.requests().last();
    }

    /// The "Cookie" header of a request that is answered with `headers`.
    QString cookiesSent(const support::HeaderList& headers = {}, int status = 200) {
        // The scripted headers answer this very request, so cookies set in them can show only in
        // the result of a later call.
        sandbox.script(INDEX, {.status = status, .body = "{}", .headers = headers});
        client()->requestIndex();
        return awaitReport().headers.value("cookie", "none");
    }

    support::Sandbox sandbox;
    support::LogCapture log;
    Ptr<Object> owner = make<Object>();
    QStringList replies, failures;
};

TEST(Signature, CoversTheOtherFieldsInOrderAsPlainUtf8) {
    AppConfig::KEY_CODE = KEY;
    // The name sorts before the userid though it is given last, the stale `sig` is left out, and
    // the key follows the last value. The "&" and "=" inside the name are signed unescaped.
    const Value fields = Value::record({{"userid", 777}, {"sig", "stale"}, {"name", "Аня &="}});
    EXPECT_EQ(withSignature(fields)["sig"].toText(), md5Hex("name=Аня &=userid=777testKey0123"));
}

TEST_F(AccountApi, SignedOperationsAddTheirFieldsAndSignAll) {
    using Api = AuthAPITirrasol;
    // Each form lists its fields in signing order, because the expected signature is made from it:
    // "aff=android&x=1" loses its "&" and becomes "aff=androidx=1" plus the key.
    const std::tuple<void (Api::*)(Value), QString, QString> cases[] = {
        {&Api::login, "auth", "aff=android&lang=pt&x=1"},
        {&Api::loginEmail, "auth", "aff=android&lang=pt&x=1"},
        {&Api::loginSocial, "authsocial", "aff=android&lang=pt&x=1"},
        {&Api::registerUser, "reg", "aff=android&x=1"},
        {&Api::remind, "remind", "aff=android&x=1"},
        {&Api::checkBalance, "balance", "aff=android&x=1"},
        {&Api::updatePassword, "change-pass", "x=1"},
        {&Api::updateUserProfile, "upd-profile", "x=1"},
    };
    for (const auto& [operation, path, form] : cases) {
        std::invoke(operation, client(), Value::record({{"x", 1}}));
        const support::SeenRequest seen = awaitReport();
        EXPECT_EQ(seen.method + ' ' + seen.path, "POST /mobile-api/" + path);
        EXPECT_EQ(formDecode(seen.body), formDecode(form + "&sig=" + md5Hex(QString(form).remove('&') + KEY)))
            << path;
    }
}

TEST_F(AccountApi, PaymentOperationsGoUnsigned) {
    // Joins method, path, query and body with single spaces. An empty query leaves two spaces
    // before the body, and an empty body as well leaves two at the end.
    const auto sent = [this] {
        const support::SeenRequest seen = awaitReport();
        return QStringList{seen.method, seen.path, seen.query, percentDecode(seen.body)}.join(' ');
    };
    client()->getHistoryPayment();
    EXPECT_EQ(sent(), "POST /profile/get-write-off-balance  ");
    client()->requestService(Value::record({{"service", "vip"}}));
    EXPECT_EQ(sent(), "POST /payment/get-service  service=vip&platform=android&app=tirrasol");
    client()->callBuyVip(Value::record({{"days", 7}}));
    EXPECT_EQ(sent(), R"(POST /payment/process setLang=pt-BR data={"days":7}&platform=site&app=tirrasol)");
}

TEST_F(AccountApi, ClientsShareTheirCookiesUntilTheyAreCleared) {
    // The first request leaves before any cookie is known, hence "none". Its reply spells the
    // header name in two ways, and both cookies must be kept.
    EXPECT_EQ(cookiesSent({{"Set-Cookie", "a=1; path=/"}, {"set-cookie", "b=x=2"}}), "none");
    // Sends what the first reply set: without the path attribute, and with the second "=" kept in
    // the value of `b`. The 500 reply sets `a` anew, which the next request shows.
    EXPECT_EQ(cookiesSent({{"SET-COOKIE", "a=3; Secure"}}, 500), "a=1;b=x=2;");
    EXPECT_EQ(cookiesSent(), "a=3;b=x=2;");
    // Static, since the cookies belong to no single client: each `cookiesSent` above used a new
    // one.
    AuthAPITirrasol::clearCookies();
    EXPECT_EQ(cookiesSent(), "none");
}

TEST_F(AccountApi, AnyReplyIsASuccessAndATransportErrorIsNotRetried) {
    // The replies are used up in this order: a 200 whose body is no JSON, which still counts as a
    // reply, then a 503, which counts as a failure.
    sandbox.script(INDEX, {.body = "<html>"});
    sandbox.script(INDEX, {.status = 503});
    for (int i = 0; i < 2; ++i) {
        client()->requestIndex();
        awaitReport();
    }
    EXPECT_THAT(replies, ElementsAre("<html>"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().contains("503"));
    // A retry seen by now would make it three.
    EXPECT_EQ(sandbox.requests(INDEX).size(), 2);
}

TEST_F(AccountApi, ADestroyedClientFinishesItsRequestsUnreportedAndIsFreed) {
    sandbox.script(INDEX, {.body = "{}"});
    sandbox.script(INDEX, {.status = 503});
    auto api = client();
    api->requestIndex();
    // One request is under way and one follows the destruction, so both a good reply and a 503
    // have to stay unreported.
    api->destroy();
    api->requestIndex();

    // Gives up the test's only strong pointer, so the weak one expires once the requests have let
    // go of the client too.
    const Weak<AuthAPITirrasol> released = std::exchange(api, nullptr);
    ASSERT_TRUE(eventually([&] { return released.expired(); }));
    EXPECT_EQ(sandbox.requests(INDEX).size(), 2);
    EXPECT_THAT(replies + failures, IsEmpty());
}

TEST_F(AccountApi, TheLogHoldsNoSecret) {
    sandbox.script(AUTH, {.body = R"({"user":{"userid":"90210777","name":"Anna"},"token":"t0k3n"})",
                          .headers = {{"Set-Cookie", "sid=c00k1e"}}});
    client()->login(Value::record({{"login", "anna"}, {"password", md5Hex("bottle")}}));
    // Read from the request as the server saw it, to be searched for in the log below.
    const QString signature = awaitReport().parameters["sig"];

    const QString logged = log.lines.join('\n');
    // Without this check, an empty log would pass the search for secrets.
    EXPECT_TRUE(logged.contains(AUTH) && logged.contains("Anna")) << logged;
    for (const QString& secret : QStringList{"90210777", "t0k3n", "c00k1e", KEY, md5Hex("bottle"), signature})
        EXPECT_FALSE(logged.contains(secret)) << secret;
    // Only the log is masked; the caller still gets the user id in full.
    EXPECT_TRUE(replies.value(0).contains("90210777"));
}

TEST(ApiReply, OnlyAReadableZeroIsASuccess) {
    // The columns are the text, `isJson`, `hasError` and `code`. A code in quotes is still read as
    // a number, while an unreadable or absent one gives 2. A null error counts as no error, yet
    // its code is 2 and not 0.
    const std::tuple<const char*, bool, bool, int> cases[] = {
        {R"({"error":{"code":0}})", true, true, 0},
        {R"({"error":{"code":"11"}})", true, true, 11},
        {R"({"error":{"code":"oops"}})", true, true, 2},
        {R"({"error":{}})", true, true, 2},
        {R"({"error":null})", true, false, 2},
        {"null", false, false, 2},
        {"<html>", false, false, 2},
    };
    for (const auto& [text, isJson, hasError, code] : cases) {
        const ApiReply reply(text);
        EXPECT_EQ(std::tuple(reply.isJson(), reply.hasError(), reply.code()),
                  std::tuple(isJson, hasError, code))
            << text;
    }
}

TEST(ApiReply, AnUnknownCodeReadsAsAServerError) {
    // 99 is not in the table, so the text of code 2 stands in for it.
    const AppConfig::ResultTexts table{{2, "server"}, {8, "password"}};
    EXPECT_EQ(textOfCode(table, 8), "password");
    EXPECT_EQ(textOfCode(table, 99), "server");
}

}  // namespace
}  // namespace account
