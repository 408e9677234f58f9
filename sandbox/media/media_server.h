// The media server that carries the players' live video: nginx with its RTMP module, fed by ffmpeg.
#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "media/child_process.h"
#include "state_folder.h"

namespace sandbox {

/// nginx listens on a free loopback port with the application "live", and one ffmpeg per channel publishes
/// its clip there, looped, as the stream "rtmp/" + channel + ".mp4"; any other name is not found. All of it
/// starts when it is first needed (the first player search, or a test that asks), so that a sandbox which
/// never shows video pays nothing for it. Its configuration and log are in the state folder's "media".
/// Every method may be called from any thread; the children are started and ended on one thread of its own.
class MediaServer {
public:
    /// `clips` holds the clip files that the build makes.
    MediaServer(const StateFolder& state, std::filesystem::path clips);
    MediaServer(const MediaServer&) = delete;
    MediaServer& operator=(const MediaServer&) = delete;
    /// Ends nginx and the publishers.
    ~MediaServer();

    /// "127.0.0.1:PORT/live", the address that a client puts after "rtmp://". Starts the server the first
    /// time.
    std::string address();
    /// Kills nginx and the publishers at once. Nothing but `start` brings them back.
    void kill();
    /// Starts the server, on the port that it had, unless it runs; returns once every stream is published.
    void start();

private:
    enum class State { unborn, running, killed };

    void onKeeper(std::function<void()> job);
    void keep(std::stop_token stop);

    void launch();
    void startNginx();
    void publish();
    void end();

    std::filesystem::path folder_;
    std::filesystem::path clips_;
    State state_ = State::unborn;
    int port_ = 0;
    std::unique_ptr<ChildProcess> nginx_;
    std::vector<std::unique_ptr<ChildProcess>> publishers_;

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    std::jthread keeper_;  ///< Last, so that it stops before the children go.
};

}  // namespace sandbox
