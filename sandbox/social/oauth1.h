// Signatures of OAuth 1.0 (RFC 5849) with HMAC-SHA1, as the sandbox checks them.
#pragma once

#include "http/message.h"
#include "social/network.h"

namespace sandbox {

/// The parameters that a signature covers (RFC 5849, section 3.4.1.3.1), decoded: those of the query, of a
/// form body and of an "OAuth" Authorization header, without "oauth_signature" and the header's "realm".
Pairs signedParameters(const Request& request);

/// The fields of an "OAuth" Authorization header, decoded; none when there is no such header.
Pairs authorizationFields(const Request& request);

/// The signature base string (section 3.4.1): the method in capitals, the base address and the parameters,
/// each name and value encoded, sorted by name and then by value, and joined.
std::string signatureBaseString(std::string_view method, std::string_view address, const Pairs& parameters);

/// The base address (section 3.4.1.2): scheme and host in small letters, without the scheme's default port.
std::string baseAddress(std::string_view scheme, std::string_view host, std::string_view path);

/// The Base64 HMAC-SHA1 of the base string, keyed with both secrets encoded and joined by "&".
std::string hmacSha1Signature(std::string_view base, std::string_view consumerSecret,
                              std::string_view tokenSecret);

}  // namespace sandbox
