// Reads server replies field by field.
#pragma once

#include "core/prelude.h"
#include "platform/base/callback.h"
#include "platform/base/value.h"

namespace core {

class JSONUtils {
public:
    /// The value that `text` describes. Text that is no JSON gives an absent value, and `error` the reason.
    static Value parse(const QString& text, const Callback<const QString&>& error = {});

    /// The field `property` of `json`, unless it is missing, null or of empty text form; 0 and false count.
    static Value returnValue(const Value& json = {}, const QString& property = {},
                             const Value& defaultValue = "");
};

}  // namespace core
