#include "account/api/api_reply.h"

#include "platform/base/json.h"

namespace account {

ApiReply::ApiReply(const QString& text) : json_(parseJson(text.toUtf8()).value_or(Value())) {}

bool ApiReply::hasCode() const {
    bool isReadable = false;
    json_["error"]["code"].toText().toInt(&isReadable);
    return isReadable;
}

int ApiReply::code() const {
    return hasCode() ? json_["error"]["code"].toText().toInt() : SERVER_ERROR;
}

QString textOfCode(const AppConfig::ResultTexts& table, int code) {
    return table.value(code, table.value(ApiReply::SERVER_ERROR));
}

}  // namespace account
