#include "http/server.h"

#include <future>
#include <list>
#include <set>

#include "encoding.h"
#include "http/connection.h"

namespace sandbox {
namespace {

using namespace std::chrono_literals;
using TlsContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t largestBody = 64 << 20;

thread_local Connection* currentConnection = nullptr;

/// Idle and held connections keep their thread, so a pool of any fixed size could run dry.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override {
        tasks_.remove_if([](auto& other) { return other.wait_for(0s) == std::future_status::ready; });
        tasks_.push_back(std::async(std::launch::async, std::move(task)));
    }
    void shutdown() override { tasks_.clear(); }

private:
    std::list<std::future<void>> tasks_;
};

TlsContext loadIdentity(const std::filesystem::path& file) {
    TlsContext tls(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    if (!tls || SSL_CTX_use_certificate_file(tls.get(), file.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls.get(), file.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("cannot use the key and certificate in " + file.string());
    return tls;
}

Fields parseHeaders(std::string_view head) {
    Fields headers;
    takeUntil(head, "\r\n");
    for (std::string_view line; !(line = takeUntil(head, "\r\n")).empty();) {
        std::string& value = headers[lowerCase(takeUntil(line, ":"))];
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        value.append(value.empty() ? "" : ", ").append(line);
    }
    return headers;
}

Request toRequest(const httplib::Request& request, const Connection& connection) {
    std::string_view query = request.target;
    takeUntil(query, "?");
    return {.method = request.method,
            .path = request.path,
            .query = std::string(query),
            .headers = parseHeaders(connection.head()),
            .body = request.body,
            .encrypted = connection.encrypted()};
}

/// Keeps the library from parsing bodies and from compressing or slicing replies.
void keepVerbatim(httplib::Request& request) {
    request.headers.erase("Content-Type");
    request.headers.erase("Accept-Encoding");
    request.ranges.clear();
}

/// Sends the body from `offset` up to the next mishap; false ends the connection.
bool sendBody(const Reply& reply, std::size_t offset, httplib::DataSink& sink) {
    const Mishaps& mishaps = reply.mishaps;
    if (mishaps.pauseAfter == offset)
        mishaps.pause();
    if (mishaps.cutAfter == offset)
        return false;
    std::size_t end = reply.body.size();
    for (const auto& stop : {mishaps.pauseAfter, mishaps.cutAfter}) {
        if (stop > offset)
            end = std::min(end, *stop);
    }
    return sink.write(reply.body.data() + offset, end - offset);
}

void deliver(Reply reply, httplib::Response& response, Connection& connection) {
    if (reply.mishaps.hangUp)
        connection.hangUp();
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    if (!response.has_header("Content-Type"))
        response.set_header("Content-Type", reply.type);
    if (reply.body.empty())
        return;

    const std::size_t size = reply.body.size();
    const std::string type = response.get_header_value("Content-Type");
    response.headers.erase("Content-Type");
    response.set_content_provider(
        size, type, [reply = std::move(reply)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            return sendBody(reply, offset, sink);
        });
}

}  // namespace

class Server::Listener : private httplib::Server {
public:
    Listener(TlsContext tls, sandbox::Handler handler) : tls_(std::move(tls)) {
        answerWith(std::move(handler));
        bindFreePort();
        accepting_ = std::async(std::launch::async, [this] { listen_after_bind(); });
        // The library ignores a stop that comes before its loop has begun.
        while (!is_running() && accepting_.wait_for(1ms) == std::future_status::timeout) {
        }
    }

    ~Listener() override {
        stop();
        hangUpOnEveryone();
        accepting_.wait();
    }

    int port() const { return port_; }

private:
    void answerWith(sandbox::Handler handler) {
        const Handler answer = [handler](const httplib::Request& request, httplib::Response& response) {
            deliver(handler(toRequest(request, *currentConnection)), response, *currentConnection);
        };
        Get(".*", answer).Post(".*", answer).Put(".*", answer).Delete(".*", answer);
        set_payload_max_length(largestBody);
        new_task_queue = [] { return new ThreadPerConnection; };
    }

    void bindFreePort() {
        set_tcp_nodelay(true);
        // The default options would let two sandboxes share one port.
        set_socket_options([](int) {});
        port_ = bind_to_any_port(loopback);
        // The library's own backlog is too short for a client that opens its connections all at once.
        if (port_ < 0 || ::listen(svr_sock_, SOMAXCONN) != 0)
            throw std::runtime_error("cannot listen on a loopback port");
    }

    bool process_and_close_socket(int socket) override {
        if (admit(socket))
            serve(socket);
        const std::lock_guard lock(mutex_);
        sockets_.erase(socket);
        return close(socket) == 0;
    }

    bool admit(int socket) {
        // An idle connection stays open: closing it would race with the client's next request.
        const timeval forever{};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &forever, sizeof forever);
        const std::lock_guard lock(mutex_);
        sockets_.insert(socket);
        return !closing_;
    }

    void serve(int socket) {
        Connection connection(socket, tls_.get());
        currentConnection = &connection;
        bool closed = false;
        while (!closed && process_request(connection, false, closed, keepVerbatim))
            connection.forgetHead();
        currentConnection = nullptr;
    }

    void hangUpOnEveryone() {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        for (const int socket : sockets_)
            shutdown(socket, SHUT_RDWR);
    }

    TlsContext tls_;
    int port_ = 0;
    std::mutex mutex_;
    std::set<int> sockets_;
    bool closing_ = false;
    std::future<void> accepting_;
};

Server::Server(const std::filesystem::path& identity, Handler handler)
    : listener_(std::make_unique<Listener>(loadIdentity(identity), std::move(handler))) {}

Server::~Server() = default;

std::string Server::host() const {
    return std::string(loopback) + ":" + std::to_string(listener_->port());
}

}  // namespace sandbox
