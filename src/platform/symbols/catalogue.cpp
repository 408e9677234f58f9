/*
 * Gathers symbols from the compiled-in artwork and from added file sets: an SVG file becomes the
 * source of a drawing, any other file is parsed as JSON descriptions keyed by symbol name.
 * Descriptions are stored as given and "like" is resolved on each request, so a later `add` also
 * reaches the symbols that build on a changed one. Drawings are built when first asked for and
 * then shared.
 */
#include "platform/symbols/catalogue.h"

#include <QDirIterator>
#include <QResource>

#include "platform/base/json.h"
#include "platform/symbols/symbol.h"

namespace platform {
namespace {

constexpr auto PALETTE = "palette";

// Fields of `changes` are set last and win: {a: 1, b: 2} with {b: 3} gives {a: 1, b: 3}. A nested
// record is replaced whole.
Value merged(const Value& base, const Value& changes) {
    Value result = Value::record();
    for (const auto& [key, value] : base.fields() + changes.fields())
        result.set(key, value);
    return result;
}

}  // namespace

Catalogue& Catalogue::instance() {
    // Never destroyed: its drawings must not outlive the application object's clean-up in an unknown order.
    static auto* catalogue = new Catalogue;
    return *catalogue;
}

QHash<QString, Library::Factory>& Catalogue::classes() {
    static QHash<QString, Library::Factory> classes;
    return classes;
}

Catalogue::Catalogue() {
    QDirIterator files(":/artwork", QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file = files.nextFileInfo();
        add({{file.fileName(), QResource(file.filePath()).uncompressedData()}});
    }
}

void Catalogue::add(const FileSet& files) {
    for (const auto& [fileName, content] : files.asKeyValueRange()) {
        // Cuts at the last dot only: "button.big.svg" gives "button.big".
        const QString name = fileName.section('.', 0, -2);
        if (fileName.endsWith(".svg")) {
            sources_.insert(name, content);
            // The next request builds from the new source; whoever holds the old drawing keeps it.
            drawings_.remove(name);
            if (name != PALETTE)
                descriptions_[name].set("drawing", name);
            continue;
        }
        QString error;
        const auto symbols = parseJson(content, &error);
        if (!symbols)
            throw std::runtime_error(("Unreadable artwork file " + fileName + ": " + error).toStdString());
        for (const auto& [symbol, description] : symbols->fields())
            descriptions_[symbol] = merged(descriptions_.value(symbol), description);
    }
}

Value Catalogue::describe(const QString& name) const {
    if (!hasSymbol(name))
        throw std::runtime_error("The library has no symbol named \"" + name.toStdString() + '"');
    return complete(descriptions_.value(name));
}

Value Catalogue::complete(const Value& description) const {
    // Follows a chain of "like" down to a description without one, so a chain must never lead back
    // to itself.
    return description.has("like") ? merged(describe(description["like"].toText()), description)
                                   : description;
}

std::shared_ptr<const Drawing> Catalogue::drawingOf(const Value& description) {
    if (!description.has("drawing"))
        return nullptr;
    const QString name = description["drawing"].toText();
    // A name without a source makes the `Drawing` constructor throw, and nothing is stored.
    if (!drawings_.contains(name))
        drawings_.insert(name,
                         std::make_shared<Drawing>(name, sources_.value(name), sources_.value(PALETTE)));
    return drawings_.value(name);
}

Ptr<Container> Catalogue::instantiate(const QString& name, const Value& description) {
    const auto drawing = drawingOf(description);
    if (drawing && drawing->frameCount() > 1)
        return make<Clip>(name, description);
    return make<Symbol>(name, description);
}

}  // namespace platform
