/*
 * Loads font families on the event loop and lists them by name, so that the rest of the program
 * can refer to a font by its index. A load opens the cached module, registers its faces, adds the
 * name to the list and then sends an event. The index is the order of arrival, so families must be
 * loaded in the order in which they are numbered. The text field methods turn an index into a
 * family through a memory of one entry, which they share.
 */
#include "core/fonts/font_decorator.h"

#include "core/cache/cached_module.h"
#include "core/cache/file_cache.h"
#include "platform/base/event_loop.h"
#include "platform/base/log.h"
#include "platform/text/fonts.h"

namespace core {
namespace {

// A pass for one construction. The private constructor alone would not be enough, because make is
// a friend and anyone can call make.
bool makingInstance = false;

}  // namespace

FontDecorator::FontDecorator() {
    // Takes the pass back while reading it, so the next construction outside getInstance throws.
    if (!std::exchange(makingInstance, false))
        throw std::logic_error("This class can create through static method only");
}

Ptr<FontDecorator> FontDecorator::getInstance() {
    static const auto instance = [] {
        makingInstance = true;
        return make<FontDecorator>();
    }();
    return instance;
}

QString FontDecorator::getFont(int index) {
    // value, unlike at, accepts an index outside the list and gives an empty string.
    return fonts.isEmpty() ? DEVICE_FONT : fonts.value(index);
}

void FontDecorator::loadFont(const QString& url, const QString& fontName) {
    // The url and the name are captured as copies, since this runs after loadFont has returned and
    // the caller's strings may be gone.
    const auto load = [this, url, fontName] {
        dispatch(addFamily(url, fontName) ? FONTS_LOADED : FONT_LOADING_ERROR);
    };
    postToEventLoop({this, load});
}

void FontDecorator::substituteDeviceFont() {
    // loaded_ stays as it is, so with only device fonts in the list decorate still leaves fields
    // alone.
    fonts.append(DEVICE_FONT);
}

bool FontDecorator::addFamily(const QString& url, const QString& family) {
    // remove changes the string it is called on, hence the copy: "Open Sans" looks for "OpenSans",
    // while the family keeps its spaces.
    const auto module = openCachedModule(url, ModuleKind::Font, QString(family).remove(' '));
    if (!module)
        return false;
    if (!registerFaces(module->files(), family)) {
        // A module whose faces are no fonts is as useless as a refused one, and is fetched again.
        FileCache::forgetDate(url);
        return false;
    }
    // Only a registered family gets this far, so a failed load takes up no index.
    fonts.append(family);
    loaded_ = true;
    return true;
}

bool FontDecorator::registerFaces(const FileSet& faces, const QString& family) {
    // Every face is checked before any is registered, so that a family is either whole or absent.
    for (const auto& [name, face] : faces.asKeyValueRange()) {
        if (!Fonts::isFace(face)) {
            writeLog(QString("The face \"%1\" of \"%2\" is no usable font").arg(name, family));
            return false;
        }
    }
    for (const auto& [name, face] : faces.asKeyValueRange()) {
        logger_("fontSubclass " + name);
        if (!Fonts::registerFace(family, face))
            return false;
    }
    return true;
}

QString FontDecorator::getCurrentFont(int index) {
    // Answered before the memory is touched: lastIndex_ starts at -1, so this index would
    // otherwise match and return the still empty currentFont_.
    if (index == -1)
        return DEVICE_FONT;
    // exchange stores the new index and returns the old one. Going from 0 to 1 compares 0 with 1
    // and looks the name up; a second request for 1 skips the lookup.
    if (std::exchange(lastIndex_, index) != index)
        currentFont_ = getFont(index);
    return currentFont_;
}

void FontDecorator::decorate(const Ptr<TextField>& textField, const QString& fontFamily, int sharpness,
                             double thickness, bool isBold, double lineheight) {
    if (!loaded_)
        return;
    TextStyle style = textField->defaultStyle();
    style.family = fontFamily.isEmpty() ? DEVICE_FONT : fontFamily;
    style.bold = isBold;
    if (lineheight != 0)
        style.leading = lineheight;
    textField->setDefaultStyle(style);

    const bool embedded = style.family != DEVICE_FONT;
    // Set in both cases, so a field that goes back to the device font also loses the embedded
    // setting and the advanced antialiasing.
    textField->setEmbedFonts(embedded);
    textField->setAntialias(embedded ? TextField::Antialias::Advanced : TextField::Antialias::Normal);
    if (embedded) {
        textField->setSharpness(sharpness);
        textField->setThickness(thickness);
    }
}

void FontDecorator::decorateField(const Ptr<TextField>& textField, int fontIndex, int sharpness,
                                  double thickness, bool isBold, double lineheight) {
    decorate(textField, getCurrentFont(fontIndex), sharpness, thickness, isBold, lineheight);
}

int FontDecorator::getFontNameOnType(const QString& text, int fontIndex) {
    // The condition also fills currentFont_, which the body reads. Past the end of the list the
    // name is empty, no registered family matches it, and the search stops.
    for (; Fonts::families().contains(getCurrentFont(fontIndex)); ++fontIndex) {
        if (Fonts::hasGlyphs(currentFont_, text))
            return fontIndex;
    }
    return -1;
}

bool FontDecorator::isHasChinesseGlyphs(const QString& text) {
    return Fonts::hasGlyphs(getCurrentFont(0), text);
}

}  // namespace core
