#include "media/media_server.h"

#include <fstream>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "http/message.h"

namespace sandbox {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* loopback = "127.0.0.1";
constexpr const char* application = "live";
constexpr auto patience = 10s;

/// The clip that each channel plays; the players' `vc_id` values name these channels.
constexpr struct {
    const char* channel;
    const char* clip;
} streams[] = {
    {"41", "h264_aac.flv"},
    {"42", "sorenson_mp3.flv"},
    {"43", "h264_speex.flv"},
    {"44", "sorenson_nellymoser.flv"},
};

/// One process with no workers, so that killing its pid ends it all. `live on` relays published streams,
/// `idle_streams off` answers the play of an unpublished name with "not found" and a hang-up,
/// `play_restart` reports a publisher that comes back, and the `wait` lines start a player at a key frame.
constexpr const char* nginxConfiguration = R"(load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;
daemon off;
master_process off;
error_log {folder}/media.log warn;
pid {folder}/nginx.pid;
events {
    worker_connections 256;
}
rtmp {
    access_log off;
    server {
        listen {address};
        application {application} {
            live on;
            idle_streams off;
            play_restart on;
            wait_key on;
            wait_video on;
            allow publish 127.0.0.1;
            deny publish all;
        }
    }
}
)";

std::string filledIn(std::string text, const Fields& values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        for (std::size_t at; (at = text.find(mark)) != text.npos;)
            text.replace(at, mark.size(), value);
    }
    return text;
}

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    inet_pton(AF_INET, loopback, &address.sin_addr);
    return address;
}

/// A port that nobody listens on now. nginx sets SO_REUSEADDR, so it may take the port again after a kill.
int freePort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof address;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    if (!bound)
        throw std::runtime_error("cannot find a free port for the media server");
    return ntohs(address.sin_port);
}

bool accepts(int port) {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopbackAddress(port);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

std::vector<std::string> publisherCommand(const fs::path& clip, const std::string& channel, int port) {
    std::vector<std::string> command = {"ffmpeg", "-nostdin", "-nostats", "-loglevel", "error"};
    // The clip at its own pace, for ever, as it is.
    command.insert(command.end(), {"-re", "-stream_loop", "-1", "-i", clip.string(), "-c", "copy"});
    // Each frame goes out when it is due, not when a buffer is full, as a camera's would.
    command.insert(command.end(), {"-flush_packets", "1", "-f", "flv", "-rtmp_app", application});
    command.insert(command.end(), {"-rtmp_playpath", "rtmp/" + channel + ".mp4"});
    // One report once the stream is published, and then none for a day.
    command.insert(command.end(), {"-progress", "pipe:1", "-stats_period", "86400"});
    command.push_back("rtmp://" + std::string(loopback) + ":" + std::to_string(port));
    return command;
}

}  // namespace

MediaServer::MediaServer(const StateFolder& state, fs::path clips)
    : folder_(state.path("media")),
      clips_(std::move(clips)),
      keeper_(std::bind_front(&MediaServer::keep, this)) {}

MediaServer::~MediaServer() {
    keeper_.request_stop();
    keeper_.join();
    end();
}

std::string MediaServer::address() {
    int port = 0;
    onKeeper([&] {
        if (state_ == State::unborn)
            launch();
        port = port_;
    });
    return std::string(loopback) + ":" + std::to_string(port) + "/" + application;
}

void MediaServer::kill() {
    onKeeper([&] {
        end();
        state_ = State::killed;
        if (port_ == 0)
            port_ = freePort();
    });
}

void MediaServer::start() {
    onKeeper([&] {
        if (state_ != State::running || !nginx_->running())
            launch();
    });
}

void MediaServer::onKeeper(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    done.get();
}

void MediaServer::keep(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [&] { return !jobs_.empty(); })) {
        std::packaged_task<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

void MediaServer::launch() {
    end();
    try {
        startNginx();
        publish();
        state_ = State::running;
    } catch (...) {
        end();
        throw;
    }
}

void MediaServer::startNginx() {
    fs::create_directories(folder_);
    if (port_ == 0)
        port_ = freePort();
    const Fields values = {{"folder", folder_.string()},
                           {"address", loopback + (":" + std::to_string(port_))},
                           {"application", application}};
    std::ofstream(folder_ / "nginx.conf") << filledIn(nginxConfiguration, values);
    const fs::path log = folder_ / "media.log";
    nginx_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"nginx", "-p", folder_.string(), "-c", (folder_ / "nginx.conf").string(),
                                 "-e", log.string()},
        log, false);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!accepts(port_)) {
        if (!nginx_->running() || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("nginx did not start; see " + log.string());
        std::this_thread::sleep_for(2ms);
    }
}

/// All publishers start at once and are waited for together, so the wait is that of the slowest.
void MediaServer::publish() {
    const fs::path log = folder_ / "media.log";
    for (const auto& [channel, clip] : streams) {
        if (!fs::is_regular_file(clips_ / clip))
            throw std::runtime_error("the clip " + (clips_ / clip).string() + " is missing");
        publishers_.push_back(
            std::make_unique<ChildProcess>(publisherCommand(clips_ / clip, channel, port_), log, true));
    }
    for (const auto& publisher : publishers_) {
        if (!publisher->waitForOutput("progress=", patience))
            throw std::runtime_error("a publisher did not start; see " + log.string());
    }
}

void MediaServer::end() {
    if (nginx_)
        nginx_->kill();
    nginx_.reset();
    publishers_.clear();
}

}  // namespace sandbox
