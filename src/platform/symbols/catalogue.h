// What the library holds: drawings, descriptions and registered classes. Private to this folder.
#pragma once

#include <QHash>

#include "platform/base/value.h"
#include "platform/symbols/drawing.h"
#include "platform/symbols/library.h"

namespace platform {

class Catalogue {
public:
    /// Reads the compiled-in artwork on first use.
    static Catalogue& instance();
    /// Apart from the rest, because classes register themselves before the program has started.
    static QHash<QString, Library::Factory>& classes();

    void add(const FileSet& files);
    bool hasSymbol(const QString& name) const { return descriptions_.contains(name); }
    QStringList symbolNames() const { return descriptions_.keys(); }

    /// The full description of a symbol. An unknown name is an error that names it.
    Value describe(const QString& name) const;
    /// A description with everything that it takes over from the symbol it is "like".
    Value complete(const Value& description) const;
    /// The drawing of a full description; null when it has none.
    std::shared_ptr<const Drawing> drawingOf(const Value& description);

    /// A `Clip` or a `Symbol` of a full description.
    Ptr<Container> instantiate(const QString& name, const Value& description);

private:
    Catalogue();

    QHash<QString, Value> descriptions_;
    FileSet sources_;
    QHash<QString, std::shared_ptr<const Drawing>> drawings_;
};

}  // namespace platform
