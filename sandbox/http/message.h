// Requests and replies as the endpoints see them, free of the HTTP library.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

using Fields = std::map<std::string, std::string>;

/// The decoded fields of a query or a form body. Of a name given twice, the last value holds.
Fields parseForm(std::string_view form);

struct Request {
    std::string method;
    std::string path;   ///< Decoded, without the query.
    std::string query;  ///< As it was sent, without the "?".
    Fields headers;     ///< By lower-case name.
    std::string body;
    bool encrypted = false;  ///< Whether it came over TLS rather than plain http.

    /// The value of the header with this lower-case name; empty when there is none.
    std::string header(const std::string& name) const;
    /// The fields of the query and, over them, those of a form body.
    Fields parameters() const;
    /// The https address of this server as the client named it, without a path.
    std::string origin() const { return "https://" + header("host"); }
};

/// The ways in which a reply can be made to go wrong on the wire.
struct Mishaps {
    bool hangUp = false;                    ///< Not a byte is sent.
    std::optional<std::size_t> cutAfter;    ///< The connection ends after this much of the body.
    std::optional<std::size_t> pauseAfter;  ///< `pause` is called after this much of the body.
    std::function<void()> pause;
};

struct Reply {
    int status = 200;
    std::string type = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Mishaps mishaps;
};

using Handler = std::function<Reply(const Request&)>;

}  // namespace sandbox
