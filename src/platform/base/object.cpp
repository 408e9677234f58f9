/*
 * Finds an object's class name at run time: its type name is demangled, then cut at the first '<'
 * before the namespaces go, so a "::" inside template arguments is not taken for the last one.
 */
#include "platform/base/object.h"

#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

namespace platform {

QString Object::className() const {
    const char* mangled = typeid(*this).name();
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                      std::free);
    return QString(name ? name.get() : mangled).section('<', 0, 0).section("::", -1);
}

}  // namespace platform
