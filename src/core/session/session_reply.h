// Copies what the servers say about the user into the configuration.
#pragma once

#include "core/prelude.h"
#include "platform/base/value.h"

namespace core {

class SessionReply {
public:
    /// Whether the session check passed.
    static bool passed(const Value& reply);

    /// Takes all of a passed check but the age, which may need a question to the user.
    static void takeAfterSignIn(const Value& reply);
    /// Takes the smaller share that a new account needs, the age included when it is valid.
    static void takeAfterRegistration(const Value& reply);

    /// Takes the `user` record of a sign-in, without its age. A missing e-mail address becomes `noEmail`.
    static void takeUser(const Value& user, const QString& noEmail);
    /// False, and nothing changes, for an age that the configuration refuses.
    static bool takeAge(int age);
};

}  // namespace core
