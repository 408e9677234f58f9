#include "account/api/signature.h"

#include <map>

#include "core/config/app_config.h"
#include "platform/base/digest.h"

namespace account {

Value withSignature(Value fields) {
    fields.remove("sig");
    std::map<QString, QString> sorted;
    for (const auto& [name, value] : fields.fields())
        sorted[name] = value.toText();

    QString text;
    for (const auto& [name, value] : sorted)
        text += name + '=' + value;
    fields.set("sig", md5Hex(text + AppConfig::KEY_CODE));
    return fields;
}

}  // namespace account
