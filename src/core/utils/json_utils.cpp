/*
 * Turns JSON text into a Value and reads single fields with a fallback, so that callers get a
 * value to work with even from bad input.
 */
#include "core/utils/json_utils.h"

#include "platform/base/json.h"

namespace core {

Value JSONUtils::parse(const QString& text, const Callback<const QString&>& error) {
    QString reason;
    if (const auto value = parseJson(text.toUtf8(), &reason))
        return *value;
    error(reason);
    return {};
}

Value JSONUtils::returnValue(const Value& json, const QString& property, const Value& defaultValue) {
    const Value value = json[property];
    return value.toText().isEmpty() ? defaultValue : value;
}

}  // namespace core
