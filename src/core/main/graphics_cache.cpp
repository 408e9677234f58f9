/*
 * Draws symbols from the library into pictures, either straight into a file or on demand. Caching
 * without a path only stores the list of parts; getBitmapData draws them when first asked. The
 * entry holds the picture weakly and the images handed out hold it strongly, so requests share one
 * set of pixels while any image lives, and the next request after that draws it again.
 */
#include "core/main/graphics_cache.h"

#include <memory>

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
    /// Alive while anything holds a copy of the picture.
    std::weak_ptr<const QImage> picture;
};

// A static inside a function is built on first use, so the table is ready even for a call made
// during the start of another file.
QHash<QString, Entry>& entries() {
    static QHash<QString, Entry> all;
    return all;
}

// A size of 0 means not given, and the other side then sets the scale: w 200 and h 0 turn a 100 by
// 50 symbol into 200 by 100. With both given, each side stretches by itself. Where a part is
// centred, its w or h is the space to centre in and stretches nothing.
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
    // Places the symbol's origin, not its left or top edge. A length of 101 with offset 3 at scale
    // 1.5 gives 50 + 4 = 54; trunc cuts towards zero, so offset -3 gives 50 - 4 = 46.
    const auto offCentre = [scale](int length, int offset) {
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
        // The picture takes the largest width and the largest height, even from different parts:
        // 100 by 40 and 60 by 80 make 100 by 80.
        size = size.expandedTo(QSize(part.w, part.h));
        container->addChild(place(part));
    }
    // isEmpty holds when either side is 0, so a width without a height also falls back to the
    // drawn bounds, for both sides.
    if (size.isEmpty())
        size = container->bounds().size().toSize();

    QImage picture = blankPicture(size);
    drawInto(picture, *container);
    markIfOpaque(picture);
    return picture;
}

/// A copy of the pixels that keeps them alive, and lets them go with the last copy of all.
QImage handOut(const std::shared_ptr<const QImage>& picture) {
    // constBits picks the read-only constructor, so painting on a handed-out image copies the
    // pixels first and leaves the shared ones unchanged. QImage calls the cleanup function when
    // the last copy using this buffer goes.
    return QImage(
        picture->constBits(), picture->width(), picture->height(), picture->bytesPerLine(), picture->format(),
        [](void* holder) { delete static_cast<std::shared_ptr<const QImage>*>(holder); },
        new std::shared_ptr<const QImage>(picture));
}

void writeJpegXr(const QImage& picture, const QString& file) {
    const auto bytes = encodeJpegXr(picture);
    if (!bytes || !Files::write(Files::storagePath(file), *bytes))
        MLogger::log("GraphicsCache", "Could not write " + file);
}

}  // namespace

void GraphicsCache::cacheDisplayObject(const QString& className, int w, int h, double scaleFactor,
                                       const QString& path) {
    // The class name is the key, so caching the same class at another size replaces the earlier
    // entry.
    cacheComplexDisplayObject(className, {{className, w, h, scaleFactor}}, path);
}

void GraphicsCache::cacheComplexDisplayObject(const QString& key, const std::vector<Part>& parts,
                                              const QString& path) {
    // All names are checked before anything is stored or written, so an unknown symbol fails here
    // and not at a later draw.
    for (const Part& part : parts) {
        if (!Library::has(part.className))
            throw std::runtime_error("There is no symbol " + part.className.toStdString());
    }
    // With a path the picture goes only to the file, and getBitmapData will not find the key.
    if (path.isEmpty())
        entries().insert(key, {.parts = parts});
    else
        writeJpegXr(render(parts), path + '/' + key + ".jxr");
}

QImage GraphicsCache::getBitmapData(const QString& key) {
    const auto entry = entries().find(key);
    if (entry == entries().end())
        return {};
    // Not kept here: a full-screen picture takes megabytes, and it goes with the last screen that shows it.
    auto picture = entry->picture.lock();
    if (!picture) {
        QImage rendered = render(entry->parts);
        packIfOpaque(rendered);
        // The local pointer is the sole owner until handOut makes its own; the entry's weak one
        // would not keep the picture.
        picture = std::make_shared<const QImage>(std::move(rendered));
        entry->picture = picture;
    }
    return handOut(picture);
}

// Images already handed out stay valid, as they hold the pixels themselves. Returns false when the
// key was not there.
bool GraphicsCache::clearBitmapData(const QString& key) {
    return entries().remove(key);
}

}  // namespace core
