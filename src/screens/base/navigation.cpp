/*
 * Maps screen names to the functions that make them; a second entry under the same name replaces
 * the first.
 */
#include "screens/base/navigation.h"

#include <QHash>

namespace screens {
namespace {

QHash<QString, Navigation::Factory>& factories() {
    // Built on the first call, so static initializers in other source files can register in
    // whatever order they run.
    static QHash<QString, Navigation::Factory> known;
    return known;
}

}  // namespace

bool Navigation::add(const QString& name, Factory factory) {
    factories().insert(name, factory);
    return true;
}

Navigation::Factory Navigation::find(const QString& name) {
    return factories().value(name);
}

}  // namespace screens
