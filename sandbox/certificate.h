// The sandbox's own TLS identity.
#pragma once

#include <string>

namespace sandbox {

/// PEM text of a new private key, followed by its self-signed certificate for 127.0.0.1 and localhost.
std::string makeIdentity();

/// The part of an identity that may be handed to clients.
std::string certificateOf(const std::string& identity);

}  // namespace sandbox
