// The shared styles of dialogs: the part of `ConfigLoader` that has nothing to do with the game info.

#include "core/config/app_config.h"
#include "core/config/config_loader.h"
#include "core/fonts/font_decorator.h"
#include "ui/buttons/ui_button_options.h"
#include "ui/dialog/options.h"

namespace core {
namespace {

// In pixels of the dialog's own layout, before any scale is applied.
constexpr uint32_t ALERT_GAP = 10;
constexpr uint32_t CONFIRM_VERTICAL_GAP = 16;
constexpr uint32_t CONFIRM_HORIZONTAL_GAP = 10;

/// Every request passes here, so the presets follow a change of language and the arrival of the fonts.
const Ptr<UIFontOptions>& useCurrentFamily(const Ptr<UIFontOptions>& font) {
    // getFont gives the device font until a family is in its list, and that one is not embedded.
    // The flag is set anew with the family, or a record made before the fonts arrived would keep
    // it off.
    font->fontFamily = FontDecorator::getFont(AppConfig::currentFontIndex);
    font->embedFont = font->fontFamily != DEVICE_FONT;
    return font;
}

Ptr<UIOffset> dialogPadding() {
    static const auto padding = [] {
        UIOffset offset(20, 0);
        offset.top = 20;
        return shared(offset);
    }();
    return padding;
}

// The alert and the confirm style each call this once and get a box of their own. The padding is
// common to both, so clone it before changing it for one.
Ptr<UIContainerOptions> makeDialogBox() {
    return shared(UIContainerOptions{
        .backgroundSkin = "alertback_mc", .padding = dialogPadding(), .containerWidth = 380});
}

/// Brings the records inside a message's style up to date.
void refreshMessageFonts() {
    // The initialisers below run once and fetch these records only then. Later calls rely on this
    // function to move them to the current family.
    ConfigLoader::getFontOptions();
    ConfigLoader::getButtonOptions();
}

}  // namespace

Ptr<UIFontOptions> ConfigLoader::getFontOptions() {
    static const auto font = shared(UIFontOptions{.color = 0xFFFFFF, .fontSize = 20});
    return useCurrentFamily(font);
}

Ptr<UIFontOptions> ConfigLoader::getDialogFontOptions() {
    static const auto font = shared(UIFontOptions{.color = 0x000000, .fontSize = 26});
    return useCurrentFamily(font);
}

Ptr<UILabelOptions> ConfigLoader::getLabelOptions() {
    // The initialiser calls getFontOptions only the first time, so the next line brings the family
    // up to date on later calls.
    static const auto label = shared(UILabelOptions(getFontOptions()));
    useCurrentFamily(label->fontOptions);
    return label;
}

Ptr<UIButtonV2Options> ConfigLoader::getButtonOptions() {
    static const auto button = shared(
        UIButtonV2Options(shared(UIContainerOptions{
                              .backgroundSkin = "iosbtnbg_mc", .supportBgSize = true, .containerWidth = 120}),
                          getLabelOptions()));
    useCurrentFamily(button->labelOptions->fontOptions);
    return button;
}

Ptr<UIPopupOptions> ConfigLoader::getPopupOptions(bool center, bool modal) {
    // The screen's size and scale are read on the first call and kept. AppConfig must hold its
    // measures before anything asks for this style, or for an alert or confirm style, whose first
    // call comes here too.
    static const auto popup = shared(UIPopupOptions{.screenWidth = uint32_t(AppConfig::appWidth),
                                                    .screenHeight = uint32_t(AppConfig::appHeight),
                                                    .shadowColor = 0x000000,
                                                    .shadowOpacity = 0.7,
                                                    .scaleFactor = AppConfig::scaleFactor});
    // Whoever holds the record sees the flags of the latest call: after getPopupOptions(true,
    // true), a plain getPopupOptions() turns both off again.
    popup->pivotCenter = center;
    popup->modal = modal;
    return popup;
}

Ptr<UIAlertOptions> ConfigLoader::getAlertOptions() {
    static const auto alert = shared(
        UIAlertOptions(makeDialogBox(), getPopupOptions(), getLabelOptions(), getButtonOptions(), ALERT_GAP));
    refreshMessageFonts();
    return alert;
}

Ptr<UIConfirmOptions> ConfigLoader::getConfirmOptions() {
    // Both buttons get the same record, so they can differ only if one is cloned.
    static const auto confirm =
        shared(UIConfirmOptions(makeDialogBox(), getPopupOptions(), getLabelOptions(), getButtonOptions(),
                                getButtonOptions(), CONFIRM_VERTICAL_GAP, CONFIRM_HORIZONTAL_GAP));
    refreshMessageFonts();
    return confirm;
}

Ptr<UIButtonOptions> ConfigLoader::getInteractiveButtonOptions() {
    // The family is fixed on the first call. While the list of fonts is empty that is the device
    // font, so the first family must be loaded before.
    static const auto button = shared(UIButtonOptions(FontDecorator::getFont(0)));
    return button;
}

}  // namespace core
