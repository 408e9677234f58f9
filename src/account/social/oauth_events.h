// The outcome of a social sign-in.
#pragma once

#include "account/prelude.h"
#include "platform/base/value.h"
#include "platform/events/event.h"

namespace account {

/// A success carries the network's name as `description` and the user record exactly as the network's API
/// gave it as `json`. A fail carries the name, " : " and the reason, and details or null; those details may
/// hold request fields, tokens among them, so a receiver logs at most the description.
class OAuthEvents : public Event {
public:
    static constexpr auto SUCCESS = "success";
    static constexpr auto FAIL = "fail";

    OAuthEvents(std::string_view type, QString description, Value json, bool bubbles = false,
                bool cancelable = false)
        : Event(type, bubbles, cancelable), description(std::move(description)), json(std::move(json)) {}

    /// A new event with the same five values; the json is the very same record.
    OAuthEvents clone() const { return OAuthEvents(type(), description, json, bubbles(), cancelable()); }

    const QString description;
    const Value json;
};

}  // namespace account
