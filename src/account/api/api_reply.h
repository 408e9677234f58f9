// A reply of the account API, and what the user is told about its result code.
#pragma once

#include "account/prelude.h"
#include "core/config/app_config.h"
#include "platform/base/value.h"

namespace account {

class ApiReply {
public:
    enum Code {
        SUCCESS = 0,
        WRONG_SIGNATURE = 1,
        SERVER_ERROR = 2,
        PARAMETER_ERROR = 6,
        USER_NOT_FOUND = 7,
        WRONG_PASSWORD = 8,
        LOGIN_EXISTS = 9,
        EMAIL_EXISTS = 10,
        USER_BLOCKED = 11,
        TRANSACTION_EXISTS = 12,
        PURCHASE_FAILED = 13,
        UNKNOWN_PLATFORM = 14,
    };

    explicit ApiReply(const QString& text);

    /// False for a text that is no JSON, and for the JSON value null.
    bool isJson() const { return json_.isPresent(); }
    /// Whether the reply has the `error` member that carries its code. A successful reply has one too.
    bool hasError() const { return json_["error"].isPresent(); }
    /// Whether `error.code` reads as a whole number.
    bool hasCode() const;
    /// `error.code`. A reply without a readable code counts as `SERVER_ERROR`, never as a success.
    int code() const;

    Value operator[](const QString& key) const { return json_[key]; }

private:
    Value json_;
};

/// The text of `code` in a table such as `AppConfig::LOGIN_INFO`; the server-error text where it has none.
QString textOfCode(const AppConfig::ResultTexts& table, int code);

}  // namespace account
