// Finds the endpoint that a request is for.
#pragma once

#include "http/message.h"

namespace sandbox {

/// A path that ends in "*" stands for all that begin like it; the longest path that fits is chosen.
/// One that ends in a query, as "/ajax/?mod=A", fits only requests whose query has those fields.
/// Endpoints are added before the server starts, and are then called from many threads at once.
class Router {
public:
    void get(std::string path, Handler handler) { add("GET", std::move(path), std::move(handler)); }
    void post(std::string path, Handler handler) { add("POST", std::move(path), std::move(handler)); }

    /// The endpoint's reply; 404 when there is none, 500 when it throws.
    Reply answer(const Request& request) const;

private:
    struct Route {
        std::string method;
        std::string path;
        Handler handler;

        bool fits(const Request& request) const;
    };

    void add(std::string method, std::string path, Handler handler);

    std::vector<Route> routes_;
};

Reply notFound();

}  // namespace sandbox
