// The listener: one loopback port that speaks both https and http, with a thread for each connection.
#pragma once

#include <filesystem>
#include <memory>

#include "http/message.h"

namespace sandbox {

class Server {
public:
    /// Serves on a free port until destroyed. `identity` is a PEM file with the key and its certificate.
    /// `handler` is called from many threads at once.
    Server(const std::filesystem::path& identity, Handler handler);
    /// Hangs up on every client and waits for the running handlers.
    ~Server();

    /// "127.0.0.1:PORT"
    std::string host() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace sandbox
