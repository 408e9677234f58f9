// The signature by which the web service knows that a request comes from this client.
#pragma once

#include "account/prelude.h"
#include "platform/base/value.h"

namespace account {

/// Sets `sig` in the record and returns the record. The signature is the MD5 of every other field as
/// "name=value", in the order of the names, with the signing key at the end.
Value withSignature(Value fields);

}  // namespace account
