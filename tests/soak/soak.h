// What the fault tests share: how long they run, the seed they print, and what must hold after any fault.
#pragma once

#include <cstdlib>
#include <random>

#include <QString>

#include "platform/base/digest.h"
#include "support/driver.h"
#include "support/sandbox.h"
#include "support/secrets.h"
#include "support/testing.h"

namespace soak {

/// The long versions run only when TIRRASOL_SOAK is set; plain test runs take a short pass.
inline bool isLong() {
    return !qEnvironmentVariable("TIRRASOL_SOAK").isEmpty();
}

/// SOAK_SEED repeats a run. Otherwise the long run draws a fresh seed, and the short pass of every check
/// takes the same one, so that it means the same on every machine. Either way it is printed.
inline std::uint32_t seed() {
    constexpr std::uint32_t SHORT_PASS_SEED = 7;
    bool ok = false;
    const std::uint32_t given = qEnvironmentVariable("SOAK_SEED").toUInt(&ok);
    const std::uint32_t chosen = ok ? given : isLong() ? std::random_device()() : SHORT_PASS_SEED;
    std::printf("SOAK_SEED=%u\n", chosen);
    std::fflush(stdout);
    return chosen;
}

/// The texts that must never reach a log: the request-signing key, the demo password's digest, the session
/// and cookie that the server gave, the social networks' secrets, and the tokens, codes and signatures with
/// which the client asked a network for its user.
inline QStringList secretsOf(const support::Sandbox& sandbox) {
    QStringList secrets = {sandbox.setting("TIRRASOL_KEY_CODE"), platform::md5Hex(QString("bottle"))};
    secrets += support::socialSecrets(sandbox);
    for (const support::SeenRequest& request : sandbox.requests()) {
        if (const QString session = request.parameters.value("site_session_id"); session.size() > 4)
            secrets.append(session);
        for (const QString& cookie : request.headers.value("cookie").split(';', Qt::SkipEmptyParts)) {
            if (const QString value = cookie.section('=', 1); value.size() > 4)
                secrets.append(value);
        }
    }
    secrets.removeAll(QString());
    secrets.removeDuplicates();
    return secrets;
}

}  // namespace soak
