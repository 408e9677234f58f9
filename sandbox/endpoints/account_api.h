// The conventions of the account API, for every service that follows them.
#pragma once

#include "endpoints/endpoints.h"
#include "http/json.h"

namespace sandbox {

enum class Code {
    Success = 0,
    WrongSignature = 1,
    ServerError = 2,
    BadParameter = 6,
    UserNotFound = 7,
    WrongPassword = 8,
    LoginTaken = 9,
    EmailTaken = 10,
    UserBlocked = 11,
    TransactionExists = 12,
    PurchaseFailed = 13,
    UnknownPlatform = 14,
};

/// Thrown by a signed endpoint to answer with nothing but this code.
struct Refusal {
    Code code;
};

Reply apiReply(Code code, Json content = Json::object());

/// Whether "sig" is the MD5 of all the other fields and the key, taken as the UTF-8 bytes that were sent.
bool isSigned(const Fields& fields, const std::string& keyCode);

/// Adds an endpoint that is called only for requests with a valid signature.
void postSigned(Site& site, std::string path, Reply (*endpoint)(Site&, const Fields&));

/// These refuse with `BadParameter` unless the field is there, and is a text that is not empty or a number in
/// range.
const std::string& requiredText(const Fields& fields, const std::string& name);
std::int64_t requiredNumber(const Fields& fields, const std::string& name, std::int64_t least = 0,
                            std::int64_t most = INT32_MAX);
/// The account that "userid" names; refuses with `UserNotFound`.
Account requiredUser(const Site& site, const Fields& fields);

/// The reply to a successful sign-in: the user record and a new session cookie.
Reply signIn(Site& site, const Account& account, const std::string& lang);
/// The account whose session cookie came with `request`.
std::optional<Account> accountOfCookie(const Site& site, const Request& request);

}  // namespace sandbox
