#include "http/router.h"

#include <algorithm>
#include <cstdio>

namespace sandbox {

Reply notFound() {
    return {.status = 404, .body = "Not found\n"};
}

bool Router::Route::fits(const Request& request) const {
    if (method != (request.method == "HEAD" ? "GET" : request.method))
        return false;
    if (const std::size_t mark = path.find('?'); mark != path.npos)
        return request.path == path.substr(0, mark) &&
               std::ranges::includes(parseForm(request.query), parseForm(path.substr(mark + 1)));
    if (!path.ends_with('*'))
        return request.path == path;
    return request.path.starts_with(std::string_view(path).substr(0, path.size() - 1));
}

void Router::add(std::string method, std::string path, Handler handler) {
    const auto specificity = [](const std::string& text) { return text.substr(0, text.find('*')).size(); };
    const auto place = std::ranges::find_if(routes_, [&](const Route& other) {
        if (other.path.ends_with('*'))
            return specificity(other.path) <= specificity(path);
        return path.starts_with(other.path + '?');
    });
    routes_.insert(place, {std::move(method), std::move(path), std::move(handler)});
}

Reply Router::answer(const Request& request) const {
    const auto route = std::ranges::find_if(routes_, [&](const Route& each) { return each.fits(request); });
    if (route == routes_.end())
        return notFound();
    try {
        return route->handler(request);
    } catch (const std::exception& fault) {
        std::fprintf(stderr, "tirrasol-sandbox: %s failed: %s\n", route->path.c_str(), fault.what());
        return {.status = 500, .body = "Internal error\n"};
    }
}

}  // namespace sandbox
