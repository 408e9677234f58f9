#include "account/api/api_reply.h"

#include "platform/base/json.h"

namespace account {

ApiReply::ApiReply(const QString& text) : json_(parseJson(text.toUtf8()).value_or(Value())) {}

int ApiReply::code() const {
    bool isReadable = false;
    const int code = json_["error"]["code"].toText().toInt(&isReadable);
    return isReadable ? code : SERVER_ERROR;
}

QString textOfCode(const AppConfig::ResultTexts& table, int code) {
    return table.value(code, table.value(ApiReply::SERVER_ERROR));
}

}  // namespace account
