// The general debug log: one tagged line for each noteworthy step.
#pragma once

#include <concepts>

#include "core/prelude.h"
#include "platform/base/object.h"
#include "platform/base/value.h"

namespace platform {
class TextField;
}

namespace core {

/// No line may carry a password or its digest, a signing key, a text with such a key mixed in, or a token.
class MLogger {
public:
    /// The text form of a value, or the class name of an object; "null" where there is neither.
    struct Text {
        Text() = default;
        template <std::convertible_to<Value> T>
        Text(const T& source) {
            if (const Value value = source; value.isPresent())
                text = value.toText();
        }
        Text(const Object* object) {
            if (object)
                text = object->className();
        }
        template <std::derived_from<Object> T>
        Text(const Ptr<T>& object) : Text(object.get()) {}

        QString text = "null";
    };

    static constexpr auto TAG = "Tirrasol";
    static constexpr auto VERSION = "1.0";

    /// A field on screen that receives the lines as well.
    static inline Weak<TextField> visualConsole;

    static void log(const Text& caller, const Text& message);
};

}  // namespace core
