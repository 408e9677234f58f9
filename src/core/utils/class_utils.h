// Makes nodes by the name of their class.
#pragma once

#include <concepts>

#include "core/prelude.h"
#include "platform/base/value.h"
#include "platform/symbols/library.h"

namespace core {

class ClassUtils {
public:
    /// What makes an instance of the class; empty when there is no such class.
    static Library::Factory getClass(const QString& className) { return Library::factory(className); }

    /// A new instance; null, with a message to `fail`, when there is no such class.
    static Ptr<Container> createObjectByDefinition(const QString& className,
                                                   const Callback<const QString&>& fail = {}) {
        if (const auto factory = getClass(className))
            return factory();
        fail("There is no source class " + className);
        return nullptr;
    }

    /// Whether a free-form value has the member `name`; a null member counts.
    static bool methodExists(const Value& object, const QString& name) { return !object[name].isAbsent(); }

    /// The same for a typed object, whose members the compiler knows. `use` names the member and is never
    /// called: `[](auto& stage) -> decltype(stage.requestKeyboard()) {}`.
    template <class T, class Use>
    static bool methodExists(const Ptr<T>& object, Use /*use*/) {
        return object && std::invocable<Use, T&>;
    }
};

}  // namespace core
