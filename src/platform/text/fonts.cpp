#include "platform/text/fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QThreadPool>

#include "platform/text/font_file.h"

namespace platform {

namespace {

QStringList registeredFamilies;
int registeredFaces = 0;

/// The name under which Qt knows a registered family. Under the name in its file, a face would be merged
/// with the installed fonts of that name, and one of those might be drawn in its place.
QString privateName(qsizetype familyIndex) {
    return QString("Tirrasol Embedded %1").arg(familyIndex);
}

const QStringList& deviceFamilies() {
    static const QStringList families = [] {
        QStringList installed{"Open Sans", "WenQuanYi Micro Hei"};
        installed.removeIf([](const QString& family) { return !QFontDatabase::hasFamily(family); });
        return installed << "sans-serif";
    }();
    return families;
}

/// The families in which to look for each glyph, in order.
QStringList searchOrder(const QString& family) {
    QStringList embedded;
    for (qsizetype index = 0; index < registeredFamilies.size(); ++index)
        embedded.append(privateName(index));
    const qsizetype own = registeredFamilies.indexOf(family);
    if (own < 0)
        return deviceFamilies() + embedded;
    embedded.move(own, 0);
    return embedded + deviceFamilies();
}

}  // namespace

void Fonts::warmUp() {
    QThreadPool::globalInstance()->start([] { deviceFamilies(); });
}

bool Fonts::registerFace(const QString& family, const QByteArray& fontFile) {
    const qsizetype known = registeredFamilies.indexOf(family);
    const QString name = privateName(known < 0 ? registeredFamilies.size() : known);
    // Weight and slant are read from other tables; the style's name only has to tell the faces apart.
    const auto renamed = renameFace(fontFile, name, QString("Face %1").arg(registeredFaces));
    if (!renamed || QFontDatabase::addApplicationFontFromData(*renamed) < 0)
        return false;
    if (known < 0)
        registeredFamilies.append(family);
    ++registeredFaces;
    return true;
}

bool Fonts::isFace(const QByteArray& fontFile) {
    return renameFace(fontFile, "probe", "probe") && QRawFont(fontFile, 12).isValid();
}

QStringList Fonts::families() {
    return registeredFamilies;
}

int Fonts::faceCount() {
    return registeredFaces;
}

bool Fonts::hasGlyphs(const QString& family, const QString& text) {
    if (!registeredFamilies.contains(family))
        return false;
    const QRawFont face = QRawFont::fromFont(resolve({.family = family}));
    return std::ranges::all_of(text.toUcs4(), [&](uint code) { return face.supportsCharacter(code); });
}

QFont Fonts::resolve(const TextStyle& style) {
    QFont font(searchOrder(style.family));
    font.setPixelSize(style.pixelSize());
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStyleHint(QFont::SansSerif, QFont::NoSubpixelAntialias);
    // Hinting would make a text's width depend on the scale at which it is shown.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace platform
