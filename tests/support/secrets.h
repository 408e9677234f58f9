// The social sign-in's secrets, which no log may ever carry.
#pragma once

#include <QStringList>

#include "support/sandbox.h"

namespace support {

/// What a network handed the client and what the client signed or proved itself with, as the sandbox saw
/// them, and the applications' own secrets at the networks.
inline QStringList socialSecrets(const Sandbox& sandbox) {
    static const QStringList fields = {"access_token",    "code", "oauth_verifier", "oauth_token",
                                       "oauth_signature", "sig",  "session_key",    "client_secret"};
    QStringList secrets;
    for (const char* setting : {"TIRRASOL_OK_SECRET", "TIRRASOL_MAILRU_SECRET", "TIRRASOL_TWITTER_SECRET"})
        secrets.append(sandbox.setting(setting));
    for (const SeenRequest& request : sandbox.requests()) {
        for (const QString& field : fields) {
            if (const QString value = request.parameters.value(field); value.size() >= 6)
                secrets.append(value);
        }
    }
    return secrets;
}

}  // namespace support
