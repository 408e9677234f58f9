#include "account/api/signature.h"

#include <algorithm>

#include "core/config/app_config.h"
#include "platform/base/digest.h"

namespace account {

Value withSignature(Value fields) {
    fields.remove("sig");
    QList<Value::Field> sorted = fields.fields();
    std::ranges::sort(sorted, {}, &Value::Field::first);

    QString text;
    for (const auto& [name, value] : sorted)
        text += name + '=' + value.toText();
    fields.set("sig", md5Hex(text + AppConfig::KEY_CODE));
    return fields;
}

}  // namespace account
