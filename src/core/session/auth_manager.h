// The session check: asks the game server whether this user may play, and for the account's state.
#pragma once

#include "core/session/c_event.h"
#include "platform/events/event_dispatcher.h"

namespace platform {
struct HttpResponse;
}

namespace core {

/// Its events are `CEvent`s. It holds itself until each reply has come.
class AuthManager : public EventDispatcher {
public:
    /// The message is the reply; it is absent when the reply is no JSON.
    static constexpr auto GET_AUTH = "getAuth";
    /// No reply, or an error status. The reason is in the log.
    static constexpr auto SERVER_ERROR = "serverError";

    /// Posts the record `fields` as a form. One event follows later; an empty reply is a server error.
    void checkData(const Value& fields);

private:
    void onReply(const HttpResponse& reply);
};

}  // namespace core
