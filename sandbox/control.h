// Lets a test script the replies of any path and read back the requests that came.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "http/router.h"
#include "media/media_server.h"

namespace sandbox {

/// Stands between the server and the endpoints. Its commands are POSTs of a JSON object with a "path":
///
///   /_sandbox/script    queues a script: "status", "body" (Base64), "headers" ([[name, value], ...]),
///                       "delay" (ms), "hold", "holdBefore" (the endpoint runs only once released),
///                       "holdAfter" and "cutAfter" (bytes), "drop" ("before" or "after" the endpoint has
///                       run), "times". The real endpoint answers unless there is a status or a body.
///   /_sandbox/release   lets go of the requests and replies that are held, or scripted to be held
///   /_sandbox/requests  lists the requests for the path, or for every path if it is empty
///
/// and, with no fields, the media server's:
///
///   /_sandbox/media/address  its address as {"address": "127.0.0.1:PORT/live"}, starting it the first time
///   /_sandbox/media/kill     kills nginx and the publishers; it stays down until started
///   /_sandbox/media/start    starts it on the same port, and answers once its streams are published
class Control {
public:
    Control(const Router& endpoints, MediaServer& media);

    Reply answer(const Request& request);
    /// Ends every delay and hold, now and from now on, so that the server can stop.
    void releaseAll();

    struct Script {
        std::optional<int> status;
        std::optional<std::string> body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::chrono::milliseconds delay{0};
        bool hold = false;
        bool holdBefore = false;
        std::optional<std::size_t> holdAfter;
        std::optional<std::size_t> cutAfter;
        bool dropBefore = false;
        bool dropAfter = false;
        int times = 1;
        int releasesBefore = 0;  ///< How often its path had been released when it was queued.
    };

private:
    Reply queueScript(const Request& command);
    Reply release(const Request& command);
    Reply listRequests(const Request& command);
    Reply mediaAddress(const Request& command);
    Reply killMedia(const Request& command);
    Reply startMedia(const Request& command);

    std::optional<Script> recordAndTakeScript(const Request& request);
    Reply play(const Script& script, const Request& request);
    void wait(std::chrono::milliseconds delay);
    void waitForRelease(const std::string& path, int releasesBefore);

    const Router& endpoints_;
    MediaServer& media_;
    Router commands_;

    std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, std::deque<Script>> scripts_;
    std::map<std::string, int> releases_;
    std::deque<Request> record_;
    bool stopping_ = false;
};

}  // namespace sandbox
