#include "core/main/graphics_cache.h"

#include <QHash>

#include "core/log/mlogger.h"
#include "platform/display/jpeg_xr.h"
#include "platform/display/picture.h"
#include "platform/storage/files.h"
#include "platform/symbols/library.h"

namespace core {
namespace {

using Part = GraphicsCache::Part;

struct Entry {
    std::vector<Part> parts;
    std::optional<QImage> picture;
};

QHash<QString, Entry>& entries() {
    static QHash<QString, Entry> all;
    return all;
}

void stretch(Node& symbol, const Part& part) {
    if (part.w && !part.horizontal) {
        symbol.setWidth(part.w);
        if (!part.h)
            symbol.setScaleY(symbol.scaleX());
    }
    if (part.h && !part.vertical) {
        symbol.setHeight(part.h);
        if (!part.w)
            symbol.setScaleX(symbol.scaleY());
    }
}

Ptr<Node> place(const Part& part) {
    const Ptr<Node> symbol = Library::create(part.className);
    const double scale = part.scaleFactor == 0 ? 1 : part.scaleFactor;
    const auto offCentre = [scale](uint32_t length, int offset) {
        return std::floor(length / 2.0) + std::trunc(offset * scale);
    };

    stretch(*symbol, part);
    if (scale != 1)
        symbol->setScale(scale);
    if (part.horizontal)
        symbol->setX(offCentre(part.w, part.xOffset));
    if (part.vertical)
        symbol->setY(offCentre(part.h, part.yOffset));
    return symbol;
}

QImage render(const std::vector<Part>& parts) {
    const auto container = make<Container>();
    QSize size(0, 0);
    for (const Part& part : parts) {
        size = size.expandedTo(QSize(part.w, part.h));
        container->addChild(place(part));
    }
    if (size.isEmpty())
        size = container->bounds().size().toSize();

    QImage picture = blankPicture(size);
    drawInto(picture, *container);
    markIfOpaque(picture);
    return picture;
}

void writeJpegXr(const QImage& picture, const QString& file) {
    const auto bytes = encodeJpegXr(picture);
    if (!bytes || !Files::write(Files::storagePath(file), *bytes))
        MLogger::log("GraphicsCache", "Could not write " + file);
}

}  // namespace

void GraphicsCache::cacheDisplayObject(const QString& className, uint32_t w, uint32_t h, double scaleFactor,
                                       const QString& path) {
    cacheComplexDisplayObject(className, {{className, w, h, scaleFactor}}, path);
}

void GraphicsCache::cacheComplexDisplayObject(const QString& key, const std::vector<Part>& parts,
                                              const QString& path) {
    for (const Part& part : parts) {
        if (!Library::has(part.className))
            throw std::runtime_error("There is no symbol " + part.className.toStdString());
    }
    if (path.isEmpty())
        entries().insert(key, {.parts = parts});
    else
        writeJpegXr(render(parts), path + '/' + key + ".jxr");
}

QImage GraphicsCache::getBitmapData(const QString& key) {
    const auto entry = entries().find(key);
    if (entry == entries().end())
        return {};
    if (!entry->picture)
        entry->picture = render(entry->parts);
    return *entry->picture;
}

bool GraphicsCache::clearBitmapData(const QString& key) {
    return entries().remove(key);
}

}  // namespace core
