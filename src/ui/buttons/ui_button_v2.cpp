/*
 * Builds the captioned button on top of UIUniButton, which gets no content at first. initContent
 * makes the caption label just before the base measures and adds it, and changeLabel later writes
 * to that same label. One options record supplies the container style, handed to the base, and the
 * label style, kept here.
 */
#include "ui/buttons/ui_button_v2.h"

#include "platform/symbols/library.h"
#include "ui/text/ui_label_v2.h"

namespace ui {
namespace {

constexpr double DISABLED_ALPHA = 0.7;

}  // namespace

UIButtonV2Options::UIButtonV2Options()
    : UIButtonV2Options(shared(UIContainerOptions{.backgroundSkin = Library::PLAIN}), nullptr) {}

UIButtonV2Options::UIButtonV2Options(Ptr<UIContainerOptions> containerOptions,
                                     const Ptr<UILabelOptions>& labelOptions)
    : containerOptions(orDefault(std::move(containerOptions))),
      labelOptions(orDefault(labelOptions)->clone()) {}

Ptr<UIButtonV2Options> UIButtonV2Options::clone() const {
    // The constructor copies the label record itself, so only the container record is cloned here.
    return shared(UIButtonV2Options(containerOptions->clone(), labelOptions));
}

UIButtonV2::UIButtonV2(QString labelName, QString value, const Ptr<UIButtonV2Options>& options,
                       bool copyOptions)
    : UIUniButton(nullptr, std::move(value), options ? options->containerOptions : nullptr, copyOptions),
      _labelName(std::move(labelName)),
      _buttonOptions(options && copyOptions ? options->clone() : orDefault(options)) {}

void UIButtonV2::initContent() {
    // With supportBgSize the size does not depend on the caption, so even an empty label is made
    // and can be filled later.
    if (_options->supportBgSize || !_labelName.isEmpty())
        _content = make<UILabelV2>(_labelName, _buttonOptions->labelOptions);
    UIUniButton::initContent();
}

void UIButtonV2::changeLabel(const QString& text) {
    if (const auto caption = as<UILabelV2>(_content)) {
        caption->setText(text);
        _labelName = text;
        render();
    }
}

void UIButtonV2::setEnabled(bool enabled) {
    setPointerEnabled(enabled);
    setPointerChildren(enabled);
    setAlpha(enabled ? 1 : DISABLED_ALPHA);
}

}  // namespace ui
