/*
 * Changes one trait by copying the field's default style, altering the copy and handing it back,
 * so the other traits survive. A change of family also switches the field to embedded fonts,
 * unless it is the device font.
 */
#include "core/fonts/font_utils.h"

namespace core {
namespace {

// T is deduced from the trait alone. type_identity_t keeps the value out of the deduction, so an
// unsigned argument converts to the trait's own type instead of clashing with it.
template <class T>
TextStyle defaultStyleWith(const TextField& field, T TextStyle::*trait,
                           const std::type_identity_t<T>& value) {
    TextStyle style = field.defaultStyle();
    style.*trait = value;
    return style;
}

void embedUnlessDeviceFont(TextField& field, const QString& family) {
    if (family == DEVICE_FONT)
        return;
    field.setEmbedFonts(true);
    field.setAntialias(TextField::Antialias::Advanced);
}

}  // namespace

void FontUtils::setFont(const Ptr<TextField>& textField, const QString& fontFamily) {
    textField->setDefaultStyle(defaultStyleWith(*textField, &TextStyle::family, fontFamily));
    embedUnlessDeviceFont(*textField, fontFamily);
}

void FontUtils::setLineHeight(const Ptr<TextField>& textField, unsigned lineHeight) {
    textField->setDefaultStyle(defaultStyleWith(*textField, &TextStyle::leading, lineHeight));
}

void FontUtils::setSize(const Ptr<TextField>& textField, unsigned size) {
    textField->setDefaultStyle(defaultStyleWith(*textField, &TextStyle::size, size));
}

void FontUtils::applyFont(const Ptr<TextField>& textField, const QString& fontFamily) {
    textField->applyStyle(defaultStyleWith(*textField, &TextStyle::family, fontFamily));
    embedUnlessDeviceFont(*textField, fontFamily);
}

}  // namespace core
