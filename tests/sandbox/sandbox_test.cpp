/*
 * Tests the sandbox server itself: its hosts and certificate, file serving, scripted replies,
 * request records, and how it starts and stops. Each test runs its own sandbox, holding one known
 * file, and talks to it through client() or get(), which folds status and body into one string.
 * Scripts are queued on the sandbox before the requests that use them. Where replies are held,
 * requests run in background threads, and the test waits with eventually() until the sandbox has
 * recorded them before it releases anything.
 */
#include "support/sandbox.h"

#include <csignal>
#include <filesystem>
#include <future>

#include <httplib.h>

#include "support/testing.h"

namespace {

using namespace std::chrono_literals;
using namespace support;
using testing::HasSubstr;
namespace fs = std::filesystem;

// The length is given because the text starts with a zero byte, at which the plain constructor
// would stop. Line ends and bytes that are not UTF-8 are included to show up any handling as text.
const std::string binary("\0\xff\r\n\r\n\x80!", 8);

class SandboxTest : public testing::Test {
protected:
    SandboxTest() {
        // Writing to a connection that the sandbox has closed would otherwise kill the test
        // process.
        std::signal(SIGPIPE, SIG_IGN);
        sandbox.putFile("/lang/en.json", "0123456789");
    }

    /// A client that trusts this sandbox alone, and sends addresses as they are written.
    httplib::Client client(const QString& origin = {}) const {
        httplib::Client client((origin.isEmpty() ? sandbox.url("") : origin).toStdString());
        client.set_ca_cert_path(sandbox.setting("TIRRASOL_CA_FILE").toStdString());
        client.set_url_encode(false);
        client.set_read_timeout(60s);
        return client;
    }

    /// "STATUS BODY", with "lost" for the status when the reply did not arrive whole.
    std::string get(const std::string& path, const httplib::Headers& headers = {}) {
        std::string body;
        // Bytes are collected as they arrive, so the part that came before a cut is kept: a body
        // cut after 4 bytes gives "lost 0123". The counter is shared by all requests of the test
        // and is atomic because they may run in several threads.
        const auto reply = client().Get(path, headers, [&](const char* data, std::size_t size) {
            body.append(data, size);
            received += size;
            return true;
        });
        return (reply ? std::to_string(reply->status) : "lost") + " " + body;
    }

    // The path is copied into the thread, as the caller's string may be gone by then. The future's
    // destructor waits for the request, so a reply that is held and never released delays the end
    // of the test.
    std::future<std::string> getInBackground(const std::string& path) {
        return std::async(std::launch::async, [this, path] { return get(path); });
    }

    fs::path www() const { return sandbox.wwwFolder().toStdString(); }

    Sandbox sandbox;
    std::atomic<std::size_t> received = 0;
};

TEST_F(SandboxTest, AnswersOnEveryHostItAnnounces) {
    const QString origins[] = {
        "https://" + sandbox.setting("TIRRASOL_WEB_HOST"),
        "https://" + sandbox.setting("TIRRASOL_VIDEO_HOST"),
        "https://" + sandbox.setting("TIRRASOL_PHOTO_HOST"),
        "http://" + sandbox.setting("TIRRASOL_CONTENT_HOST"),
        sandbox.url("").replace("127.0.0.1", "localhost"),
    };
    // The query must not keep the file from being found. On the https origins a reply also shows
    // that the certificate covers that host name.
    for (const QString& origin : origins) {
        const auto reply = client(origin).Get("/lang/en.json?v=2");
        ASSERT_TRUE(reply) << origin;
        EXPECT_EQ(reply->body, "0123456789");
        EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
    }
}

TEST_F(SandboxTest, KeepsItsOwnSecretsAcrossARestart) {
    const QString keyCode = sandbox.setting("TIRRASOL_KEY_CODE");
    const QByteArray certificate = sandbox.caCertificate();
    EXPECT_EQ(keyCode.size(), 11);
    // The certificate is handed to clients, so the private key must not come along with it.
    EXPECT_FALSE(certificate.contains("PRIVATE"));
    EXPECT_EQ(fs::status(sandbox.stateFolder().toStdString() + "/identity.pem").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    sandbox.restart();
    EXPECT_EQ(sandbox.setting("TIRRASOL_KEY_CODE"), keyCode);
    EXPECT_EQ(sandbox.caCertificate(), certificate);
    EXPECT_EQ(get("/lang/en.json"), "200 0123456789");

    const Sandbox other;
    EXPECT_NE(other.setting("TIRRASOL_KEY_CODE"), keyCode);
    // The client trusts the first sandbox's authority only, so the connection to the second one
    // has to fail.
    EXPECT_FALSE(client(other.url("")).Get("/"));
}

TEST_F(SandboxTest, SendsAFileOnlyWhenItIsNewerThanTheClientsCopy) {
    const fs::path file = www() / "lang/en.json";
    // This time is 22:13:20 on 14 November 2023, UTC. The cases lie one second before it, exactly
    // on it and after it; an empty or unreadable date counts as no condition, and the file is
    // sent.
    fs::last_write_time(file, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(1'700'000'000s)));
    EXPECT_EQ(client().Get("/lang/en.json")->get_header_value("Last-Modified"),
              "Tue, 14 Nov 2023 22:13:20 GMT");

    const std::pair<const char*, const char*> cases[] = {
        {"Tue, 14 Nov 2023 22:13:19 GMT", "200 0123456789"},
        {"Tue, 14 Nov 2023 22:13:20 GMT", "304 "},
        {"Mon, 01 Jan 2024 00:00:00 GMT", "304 "},
        {"", "200 0123456789"},
        {"yesterday", "200 0123456789"},
    };
    for (const auto& [since, expected] : cases)
        EXPECT_EQ(get("/lang/en.json", {{"If-Modified-Since", since}}), expected) << since;
}

TEST_F(SandboxTest, ServesNothingButTheFilesOfItsWwwFolder) {
    const std::string secret = sandbox.stateFolder().toStdString() + "/key_code";
    // Proves that the target exists where the paths point, so that a 404 below means a refusal and
    // not a wrong path.
    ASSERT_TRUE(fs::exists(www() / "../state/key_code"));
    fs::create_symlink(secret, www() / "link");

    // Leaving the folder is tried with plain and encoded dots and slashes, an absolute path and a
    // link; a folder and a name with a zero byte follow. All get the same answer as a missing
    // file.
    const std::string paths[] = {"/../state/key_code",
                                 "/lang/%2e%2e/%2e%2e%2fstate/key_code",
                                 "/" + secret,
                                 "/link",
                                 "/lang",
                                 "/lang/en.json%00.png",
                                 "/missing"};
    for (const std::string& path : paths)
        EXPECT_EQ(get(path), "404 Not found\n") << path;
}

TEST_F(SandboxTest, PlaysScriptsInOrderAndThenTheRealEndpoint) {
    const QString path = "/lang/en.json";
    // Scripts for a path are used up in the order they were added, an entry with times = 2 serving
    // two requests.
    sandbox.script(path, {.status = 503, .times = 2});
    sandbox.script(path, {.body = QByteArray::fromStdString(binary), .delay = 1ms});
    sandbox.script(path, {.cutAfter = 4});
    sandbox.script(path, {.drop = Drop::BeforeHandling});
    sandbox.script(path, {.drop = Drop::AfterHandling});

    // A request for another path must not use up a script.
    EXPECT_EQ(get("/other"), "404 Not found\n");
    const std::string replies[] = {"503 ",  "503 ",  "200 " + binary, "lost 0123",
                                   "lost ", "lost ", "200 0123456789"};
    // The query plays no part in matching. Both kinds of drop look alike to the client, and the
    // seventh request finds the queue empty and gets the file.
    for (const std::string& expected : replies)
        EXPECT_EQ(get("/lang/en.json?any=query"), expected);
}

TEST_F(SandboxTest, SendsScriptedHeadersInPlaceOfItsOwn) {
    sandbox.script("/lang/en.json", {.headers = {{"Set-Cookie", "a=1"},
                                                 {"Set-Cookie", "b=2"},
                                                 {"content-type", "text/html"},
                                                 {"last-modified", "never"}}});
    // Index 1 asks for the second Set-Cookie, so repeated names must both be sent, while the names
    // in lower case must still replace the sandbox's own headers.
    const auto reply = client().Get("/lang/en.json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get_header_value("Set-Cookie", 1), "b=2");
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/html");
    EXPECT_EQ(reply->get_header_value("Last-Modified"), "never");
}

TEST_F(SandboxTest, HoldsRepliesUntilReleasedWhileServingOthers) {
    constexpr int crowd = 20;
    sandbox.script("/slow", {.body = "done", .hold = true, .times = crowd});
    sandbox.script("/half", {.body = "abcdef", .holdAfter = 2});
    std::vector<std::future<std::string>> slow;
    for (int i = 0; i < crowd; ++i)
        slow.push_back(getInBackground("/slow"));
    auto half = getInBackground("/half");
    // A held reply must not keep the server from taking the next request, or the twenty would
    // never all be recorded.
    EXPECT_TRUE(eventually([&] { return sandbox.requests("/slow").size() == crowd && received >= 2; }));
    // Held /slow replies deliver no body, so these are the first two bytes of "abcdef".
    EXPECT_EQ(received, 2u);

    sandbox.release("/half");
    EXPECT_EQ(half.get(), "200 abcdef");
    // Two bytes plus the remaining four. This has to be checked before /slow is released, as each
    // "done" adds to the same counter.
    EXPECT_EQ(received, 6u);
    sandbox.release("/slow");
    for (auto& reply : slow)
        EXPECT_EQ(reply.get(), "200 done");
}

TEST_F(SandboxTest, ARequestHeldBeforeHandlingHasItsEffectOnlyOnceReleased) {
    const auto post = [this](const std::string& path, const std::string& form = "") {
        const auto reply = client().Post(path, form, "application/x-www-form-urlencoded");
        return reply ? reply->body : "lost";
    };
    sandbox.script("/store/buy", {.holdBefore = true});
    auto bought = std::async(std::launch::async, [&] { return post("/store/buy", "itemId=tzc_90"); });
    // The purchase has arrived and been recorded, yet the inventory below must still be empty.
    EXPECT_TRUE(eventually([&] { return sandbox.requests("/store/buy").size() == 1; }));
    EXPECT_THAT(post("/store/inventory"), HasSubstr(R"("purchases":[])"));

    sandbox.release("/store/buy");
    EXPECT_THAT(bought.get(), HasSubstr(R"("code":0)"));
    EXPECT_THAT(post("/store/inventory"), HasSubstr("tzc_90"));
}

TEST_F(SandboxTest, RecordsRequestsAsTheyWereSent) {
    const std::string padding(20'000, 'x');
    auto connection = client();
    connection.set_keep_alive(true);
    // The form's nick wins over the one in the query. In it %26 becomes "&", "+" a space and
    // %D0%AF "Я", while the lone "%" stays as it is. The long padding makes the body exceed 20,000
    // bytes.
    connection.Post("/form?mod=A%20b&nick=old", {{"X-Empty", ""}, {"Cookie", "id=%41"}},
                    "nick=a%26b+%D0%AF%&list%5B0%5D=&pad=" + padding, "application/x-www-form-urlencoded");
    connection.Post("/upload", binary, "multipart/form-data; boundary=b");

    const auto all = sandbox.requests();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].method + " " + all[0].path + "?" + all[0].query, "POST /form?mod=A%20b&nick=old");
    // The default tells an empty header from an absent one; names are looked up in lower case.
    EXPECT_EQ(all[0].headers.value("x-empty", "missing"), "");
    EXPECT_EQ(all[0].headers["cookie"], "id=%41");
    const QMap<QString, QString> parameters{
        {"mod", "A b"}, {"nick", "a&b Я%"}, {"list[0]", ""}, {"pad", QString::fromStdString(padding)}};
    EXPECT_EQ(all[0].parameters, parameters);
    // Both requests come from one client that keeps its connection, so headers of the first must
    // not leak into the record of the second.
    EXPECT_FALSE(all[1].headers.contains("cookie"));
    EXPECT_EQ(sandbox.requests("/upload").value(0).body.toStdString(), binary);
}

TEST_F(SandboxTest, StopsCleanlyWithClientsIdleHeldAndDelayed) {
    auto idle = client();
    idle.set_keep_alive(true);
    ASSERT_TRUE(idle.Get("/lang/en.json"));
    sandbox.script("/held", {.hold = true});
    sandbox.script("/late", {.delay = 1h});
    const auto held = getInBackground("/held");
    const auto late = getInBackground("/late");
    // The three are the idle client's finished request, the held one and the delayed one.
    EXPECT_TRUE(eventually([&] { return sandbox.requests().size() == 3; }));

    // Must not wait for the held reply or for the hour of delay.
    EXPECT_EQ(sandbox.stop(), 0);
    EXPECT_FALSE(fs::exists(sandbox.stateFolder().toStdString() + "/env"));
}

TEST_F(SandboxTest, RefusesABadCommandLineInOneLine) {
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "--state DIR is required"},
        {{"--port", "80"}, "unknown option --port"},
        {{"--state"}, "--state needs a folder"},
        {{"--state", "/dev/null/state"}, "cannot use /dev/null/state"},
        {{"--state", sandbox.stateFolder(), "--www", "/dev/null"}, "is not a folder"},
        {{"--state", sandbox.stateFolder()}, "another sandbox is using"},
    };
    for (const auto& [arguments, complaint] : cases) {
        QProcess process;
        process.start(BUILD_DIR "/bin/tirrasol-sandbox", arguments);
        ASSERT_TRUE(process.waitForFinished()) << complaint;
        const QByteArray errors = process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), 1) << complaint;
        // One line end means one message, without a usage text or trace after it.
        EXPECT_EQ(errors.count('\n'), 1) << complaint;
        EXPECT_THAT(errors.toStdString(), HasSubstr(complaint));
    }
    // The refused processes were pointed at this folder too and must leave the running sandbox's
    // file in place.
    EXPECT_TRUE(fs::exists(sandbox.stateFolder().toStdString() + "/env"));
}

}  // namespace
