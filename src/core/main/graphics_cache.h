// Artwork rendered once, at the real size of the screen, and handed out by name.
#pragma once

#include <vector>

#include <QImage>

#include "core/prelude.h"

namespace core {

/// All instances fill one store. A picture is rendered when it is first asked for, so it costs neither time
/// nor memory before that, and it is let go with the last copy that anything holds; asked for again, it is
/// rendered again. A symbol that the library lacks is an error at once.
class GraphicsCache {
public:
    /// One symbol of a picture.
    struct Part {
        QString className;
        /// The size in pixels. With one of them 0 the proportions are kept; with both, the natural size.
        int w = 0;
        int h = 0;
        /// Anything but 0 and 1 holds over the size.
        double scaleFactor = 1;
        /// Puts the symbol's origin in the middle of `w` or `h` instead of stretching it.
        bool horizontal = false;
        bool vertical = false;
        /// The shift from that middle, in design pixels.
        int xOffset = 0;
        int yOffset = 0;
    };

    /// Keeps one symbol under its own name. With a `path`, the picture is not kept but written as JPEG XR to
    /// that folder of the application storage.
    void cacheDisplayObject(const QString& className, int w = 0, int h = 0, double scaleFactor = 1,
                            const QString& path = {});
    /// The same for several symbols, the last on top, in a picture as wide and as high as the largest.
    void cacheComplexDisplayObject(const QString& key, const std::vector<Part>& parts,
                                   const QString& path = {});

    /// A null picture for an unknown key. All readers share the same pixels for as long as one holds them.
    static QImage getBitmapData(const QString& key);
    /// Whether there was a picture to release.
    static bool clearBitmapData(const QString& key);
};

}  // namespace core
