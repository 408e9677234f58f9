// The registry of embedded font faces.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QStringList>

#include "platform/text/text_style.h"

namespace platform {

class Fonts {
public:
    /// Reads the device's fonts on another thread, so that the first text need not.
    static void warmUp();

    /// Registers the face in a font file under `family`, whatever the file calls itself; false when the
    /// bytes are no font.
    static bool registerFace(const QString& family, const QByteArray& fontFile);
    /// Whether the bytes hold a face that `registerFace` can take, without registering it.
    static bool isFace(const QByteArray& fontFile);
    /// The registered families, in the order of their first faces.
    static QStringList families();
    /// Whether the family's own face has a glyph for every character; false for an unknown family.
    static bool hasGlyphs(const QString& family, const QString& text);

    /// The font that draws a style. An unknown family gives the device font, and glyphs that a face lacks
    /// come from the other registered families and then from the device.
    static QFont resolve(const TextStyle& style);
    /// Grows with every registered face, which tells that text laid out earlier may now look different.
    static int faceCount();
};

}  // namespace platform
