#include "platform/net/http.h"

#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/url.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace platform {
namespace {

using support::eventually;

HttpResponse fetch(const HttpRequest& request) {
    HttpResponse response{.status = -1};
    const HttpCall call =
        Http::fetch(request, {Owner::process(), [&](const HttpResponse& reply) { response = reply; }});
    EXPECT_EQ(response.status, -1) << "answered from within the call";
    EXPECT_TRUE(eventually([&] { return !call.isRunning(); }));
    return response;
}

HttpResponse get(const QString& url) {
    return fetch(HttpRequest::get(url));
}

struct HttpTest : testing::Test {
    void SetUp() override { ASSERT_TRUE(Http::trustCertificates(sandbox.caCertificate())); }

    void redirect(const QString& path, int status, const QString& target) {
        sandbox.script(path, {.status = status, .headers = {{"Location", target.toUtf8()}}});
    }

    support::Sandbox sandbox;
};

/// A plain HTTP server on loopback, on a thread of its own, that answers one request with a body sent a byte
/// at a time: the whole reply takes several idle limits, but no pause between two bytes takes one.
class TrickleServer {
public:
    TrickleServer(QByteArray body, Millis pause) : body_(std::move(body)), pause_(pause) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(listener_, 1), 0);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TrickleServer() {
        thread_.join();
        close(listener_);
    }

    QString url() const { return QString("http://127.0.0.1:%1/slow?token=secret").arg(port_); }

private:
    void serve() {
        pollfd waiting{.fd = listener_, .events = POLLIN};
        if (poll(&waiting, 1, 20'000) != 1)
            return;
        const int connection = accept(listener_, nullptr, nullptr);
        std::string request;
        char buffer[4096];
        for (ssize_t count; request.find("\r\n\r\n") == std::string::npos &&
                            (count = read(connection, buffer, sizeof buffer)) > 0;)
            request.append(buffer, count);
        const QByteArray head = QString("HTTP/1.1 200 OK\r\nContent-Length: %1\r\nConnection: close\r\n\r\n")
                                    .arg(body_.size())
                                    .toLatin1();
        send(connection, head.constData(), head.size(), MSG_NOSIGNAL);
        for (const char byte : body_) {
            std::this_thread::sleep_for(pause_);
            send(connection, &byte, 1, MSG_NOSIGNAL);
        }
        close(connection);
    }

    QByteArray body_;
    Millis pause_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

/// The idle limit shortened, so that a silent server is given up in a second.
struct HttpIdleTest : HttpTest {
    static constexpr Millis LIMIT = 1s;

    void SetUp() override {
        HttpTest::SetUp();
        Http::setIdleLimit(LIMIT);
    }
    void TearDown() override { Http::setIdleLimit(Http::DEFAULT_IDLE_LIMIT); }
};

TEST(Url, EncodesAndDecodesForms) {
    const Value fields = Value::record({{"z", "a b+&=я~"}, {"a", ""}});
    EXPECT_EQ(formEncode(fields), "z=a%20b%2B%26%3D%D1%8F~&a=");
    EXPECT_EQ(formDecode(formEncode(fields)), fields);
    EXPECT_EQ(formDecode("a=1+2=3&&b&c=5%zz%"), Value::record({{"a", "1 2=3"}, {"b", ""}, {"c", "5%zz%"}}));
}

TEST(HttpTrust, AnUntrustedCertificateIsATransportError) {
    const support::Sandbox sandbox, stranger;
    sandbox.putFile("/file", "x");
    EXPECT_FALSE(Http::trustCertificates("no certificate"));
    EXPECT_TRUE(get(sandbox.url("/file")).error.contains("certificate"));
    Http::trustCertificates(stranger.caCertificate());
    EXPECT_TRUE(get(sandbox.url("/file")).error.contains("certificate"));
    EXPECT_TRUE(sandbox.requests().isEmpty());

    Http::trustCertificates(sandbox.caCertificate());
    EXPECT_EQ(get(sandbox.url("/file")).body, "x");
}

TEST_F(HttpTest, PostsAFormAndLeavesCookiesToTheCaller) {
    sandbox.script("/api",
                   {.body = "ok", .headers = {{"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}}, .times = 2});
    const QString text(1000, u'я');
    const HttpRequest form = HttpRequest::post(sandbox.url("/api"), Value::record({{"name", text}}));
    const HttpResponse response = fetch(form);
    EXPECT_EQ(response.body, "ok") << response.error;
    EXPECT_EQ(response.headers.all("set-cookie"), (QStringList{"a=1", "b=2"}));

    HttpRequest empty = HttpRequest::post(sandbox.url("/api"));
    empty.headers.add("X-Trick", "a\r\nCookie: b");
    EXPECT_FALSE(fetch(empty).ok());
    empty.headers.lines.removeLast();
    EXPECT_EQ(fetch(empty).error, "");

    const auto seen = sandbox.requests("/api");
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].parameters["name"], text);
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_FALSE(seen[1].headers.contains("cookie"));
}

TEST_F(HttpTest, RevalidatesAFile) {
    sandbox.putFile("/file", "content");
    HttpRequest request = HttpRequest::get(sandbox.url("/file"));
    request.headers.add("If-Modified-Since", QString());
    const HttpResponse first = fetch(request);
    EXPECT_TRUE(sandbox.requests("/file").at(0).headers.contains("if-modified-since"));

    request.headers.lines[0].second = first.headers.first("Last-Modified").value();
    const HttpResponse second = fetch(request);
    EXPECT_EQ(second.status, 304);
    EXPECT_EQ(second.error, "");
}

TEST_F(HttpTest, NeverSendsAPostTwice) {
    sandbox.script("/buy", {.drop = support::Drop::BeforeHandling, .times = 10});
    EXPECT_FALSE(fetch(HttpRequest::post(sandbox.url("/buy"), Value::record({{"coins", 5}}))).ok());
    EXPECT_EQ(sandbox.requests("/buy").size(), 1);
    EXPECT_FALSE(fetch(HttpRequest::post(sandbox.url("/buy"))).ok());
    EXPECT_EQ(sandbox.requests("/buy").size(), 2);
}

TEST_F(HttpTest, DescribesFailuresWithoutTheSecretsOfTheAddress) {
    sandbox.script("/cut", {.body = "0123456789", .cutAfter = 4});
    sandbox.script("/long", {.body = QByteArray(101, 'x')});
    sandbox.script("/loop", {.status = 302, .headers = {{"Location", "/loop?secret"}}, .times = 50});
    redirect("/down", 302, sandbox.plainUrl("/file?secret"));
    sandbox.putFile("/file", "x");
    const std::pair<QString, const char*> cases[] = {
        {sandbox.url("/missing"), "404"},
        {sandbox.url("/cut"), "cut off"},
        {sandbox.url("/long"), "too long"},
        {sandbox.url("/loop"), "redirects"},
        {sandbox.url("/down"), "unsafe"},
        {"https://anna:secret@127.0.0.1:1/", "refused"},
        {"file://" + sandbox.wwwFolder() + "/file", "Only http"},
    };
    for (const auto& [url, reason] : cases) {
        HttpRequest request = HttpRequest::get(url + "?token=secret#secret");
        request.maxReplyBytes = 100;
        const QString error = fetch(request).error;
        EXPECT_TRUE(error.contains(reason) && !error.contains("secret")) << url << ": " << error;
    }
}

TEST_F(HttpTest, TellsAWholeReplyFromOneCutShortWhateverItsStatus) {
    const struct {
        support::Script script;
        bool ok, complete;
    } cases[] = {
        {{.body = "0123456789"}, true, true},
        {{.status = 500, .body = "0123456789"}, false, true},
        {{.body = "0123456789", .cutAfter = 4}, false, false},
        {{.status = 500, .body = "0123456789", .cutAfter = 4}, false, false},
    };
    for (const auto& c : cases) {
        sandbox.script("/reply", c.script);
        const HttpResponse response = fetch(HttpRequest::get(sandbox.url("/reply")));
        EXPECT_EQ(response.ok(), c.ok) << response.status << response.error;
        EXPECT_EQ(response.complete, c.complete) << response.status << response.error;
    }
    EXPECT_FALSE(fetch(HttpRequest::get("https://127.0.0.1:1/")).complete);
}

TEST_F(HttpTest, FollowsRedirectsWithoutCarryingCookiesToAnotherServer) {
    const support::Sandbox other;
    Http::trustCertificates(other.caCertificate());
    redirect("/a", 307, sandbox.url("/b"));
    redirect("/b", 302, other.url("/c"));
    other.putFile("/c", "there");
    HttpRequest request = HttpRequest::post(sandbox.plainUrl("/a"), Value::record({{"n", 1}}));
    request.headers.add("Cookie", "sid=1;");
    const HttpResponse response = fetch(request);
    ASSERT_EQ(response.body, "there") << response.error;
    const auto seen = sandbox.requests() + other.requests();
    EXPECT_EQ(seen[1].body, "n=1");
    EXPECT_EQ(seen[1].headers["cookie"], "sid=1;");
    EXPECT_EQ(seen[2].method, "GET");
    EXPECT_FALSE(seen[2].headers.contains("cookie"));
}

TEST_F(HttpTest, StreamsTheHeadAndThenTheBodyAsItArrives) {
    sandbox.script("/file", {.body = "0123456789", .holdAfter = 4});
    const Owner owner = Owner::process();
    QString trace;
    std::pair<qint64, qint64> progress;
    const HttpCall call = Http::stream(
        HttpRequest::get(sandbox.url("/file")),
        {.head = {owner, [&](const HttpResponse& head) { trace += QString("%1:").arg(head.status); }},
         .data = {owner,
                  [&](const QByteArray& bytes, qint64 received, qint64 announced) {
                      trace += bytes;
                      progress = {received, announced};
                  }},
         .end = {owner, [&](const HttpResponse& end) { trace += '.' + end.error + end.body; }}});
    ASSERT_TRUE(eventually([&] { return trace == "200:0123"; })) << trace;
    EXPECT_EQ(progress, (std::pair<qint64, qint64>(4, 10)));
    sandbox.release("/file");
    ASSERT_TRUE(eventually([&] { return !call.isRunning(); }));
    EXPECT_EQ(trace, "200:0123456789.");
}

TEST_F(HttpIdleTest, EndsARequestWhoseServerFallsSilentAsATransportError) {
    const struct {
        const char* path;
        support::Script script;
        QByteArray method;
        int status;
    } cases[] = {
        {"/nothing", {.hold = true}, "GET", 0},
        {"/nothing-to-a-form", {.hold = true}, "POST", 0},
        {"/head-and-a-little", {.body = "0123456789", .holdAfter = 4}, "GET", 200},
    };
    for (const auto& c : cases) {
        sandbox.script(c.path, c.script);
        HttpRequest request = HttpRequest::get(sandbox.url(c.path) + "?token=secret");
        request.method = c.method;
        const HttpResponse response = fetch(request);
        EXPECT_TRUE(response.error.contains("did not answer in time") && !response.error.contains("secret"))
            << c.path << ": " << response.error;
        EXPECT_EQ(response.status, c.status) << c.path;
        EXPECT_FALSE(response.complete) << c.path;
        // Given up, not tried again: the server may have acted on it.
        EXPECT_EQ(sandbox.requests(c.path).size(), 1) << c.path;
    }
}

TEST_F(HttpIdleTest, NeverCutsAReplyThatKeepsComing) {
    const QByteArray body = "a reply that takes its time";
    const Millis pause = LIMIT / 8;
    ASSERT_GT(body.size() * pause, 2 * LIMIT);
    const TrickleServer server(body, pause);
    const HttpResponse response = fetch(HttpRequest::get(server.url()));
    EXPECT_EQ(response.error, "");
    EXPECT_EQ(response.body, body);
    EXPECT_TRUE(response.complete);
}

TEST_F(HttpTest, CallsNobodyAfterACancelOrOnceTheOwnerIsGone) {
    const auto unwanted = [] { ADD_FAILURE(); };
    const Owner owner = Owner::process();
    sandbox.putFile("/file", "content");
    const HttpRequest request = HttpRequest::get(sandbox.url("/file"));

    Http::fetch(request, {owner, unwanted}).cancel();
    const HttpCall orphan = Http::fetch(request, {make<Object>(), unwanted});
    HttpCall call;
    call = Http::stream(request, {{owner, [&] { call.cancel(); }}, {owner, unwanted}, {owner, unwanted}});
    ASSERT_TRUE(eventually([&] { return !call.isRunning() && !orphan.isRunning(); }));
    EXPECT_EQ(sandbox.requests("/file").size(), 2);

    // This one is still under way when the program ends.
    sandbox.script("/slow", {.hold = true});
    Http::fetch(HttpRequest::get(sandbox.url("/slow")), {owner, unwanted});
    ASSERT_TRUE(eventually([&] { return !sandbox.requests("/slow").isEmpty(); }));
}

}  // namespace
}  // namespace platform
