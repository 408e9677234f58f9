/*
 * Makes nodes by name, trying the plain container first, then the registered classes, then the
 * catalogue's symbols.
 */
#include "platform/symbols/library.h"

#include "platform/symbols/catalogue.h"

namespace platform {

bool Library::has(const QString& name) {
    return name == PLAIN || Catalogue::classes().contains(name) || Catalogue::instance().hasSymbol(name);
}

Ptr<Container> Library::create(const QString& name) {
    if (name == PLAIN)
        return make<Container>();
    // An unregistered name gives an empty factory, which tests false and lets the symbols have
    // their turn.
    if (const Factory registered = Catalogue::classes().value(name))
        return registered();
    return Catalogue::instance().instantiate(name, Catalogue::instance().describe(name));
}

Library::Factory Library::factory(const QString& name) {
    // Looks the name up again at each call, so a class registered later under it wins.
    return has(name) ? Factory([name] { return create(name); }) : Factory();
}

QStringList Library::symbolNames() {
    QStringList names = Catalogue::instance().symbolNames();
    names.sort();
    return names;
}

void Library::registerFactory(const QString& name, Factory factory) {
    Catalogue::classes().insert(name, std::move(factory));
}

void Library::add(const FileSet& files) {
    Catalogue::instance().add(files);
}

}  // namespace platform
