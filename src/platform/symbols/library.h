// The artwork and the node classes that can be created by name. assets/artwork/README.md tells how a
// symbol is drawn and described.
#pragma once

#include <functional>

#include <QStringList>

#include "platform/base/file_set.h"
#include "platform/display/container.h"

namespace platform {

class Library {
public:
    using Factory = std::function<Ptr<Container>()>;

    /// The name of the plain, empty container.
    static constexpr auto PLAIN = "Container";

    static bool has(const QString& name);
    /// A new node of the class registered under `name`, else of the symbol: a `Clip` if it has several
    /// frames, a `Symbol` if not. An unknown name is an error that names it.
    static Ptr<Container> create(const QString& name);
    /// What `create` would call; empty for an unknown name.
    static Factory factory(const QString& name);
    /// The names of all symbols, sorted.
    static QStringList symbolNames();

    /// Lets `create` and the parts of other symbols make a `T`. It answers true, to initialize a constant.
    template <class T>
    static bool registerClass(const QString& name) {
        registerFactory(name, [] { return make<T>(); });
        return true;
    }
    static void registerFactory(const QString& name, Factory factory);

    /// Adds the drawings and descriptions of a downloaded artwork module to the compiled-in ones.
    static void add(const FileSet& files);
};

}  // namespace platform
