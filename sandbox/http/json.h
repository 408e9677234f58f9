// Replies in JSON.
#pragma once

#include <nlohmann/json.hpp>

#include "http/message.h"

namespace sandbox {

using Json = nlohmann::json;

/// Bytes that are no UTF-8, which a client may have sent, are replaced.
inline Reply jsonReply(const Json& content) {
    return {.type = "application/json", .body = content.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace sandbox
