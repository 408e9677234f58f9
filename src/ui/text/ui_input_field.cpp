#include "ui/text/ui_input_field.h"

#include "platform/display/stage.h"

namespace ui {

namespace {

constexpr double GUTTERS = 2 * TextField::GUTTER;

}  // namespace

UIInputField::UIInputField(QString className, QString label, const Ptr<UIInputOptions>& options)
    : UIButton(std::move(className), std::move(label), options),
      _placeholderColor(options ? options->placeholderColor : 0) {}

void UIInputField::initContent() {
    // The input is born with the placeholder's text only to take its natural size from it.
    uilabel = add<UILabel>("input", _label, _options->color, _options->fontSize, _options->fontFamily);
    uilabel->setAutoSize(TextField::AutoSize::None);
    uilabel->setEditable(true);
    if (_label.isEmpty())
        uilabel->setText("1");
    else
        createPlaceholder();
    uilabel->setHeight(uilabel->textHeight() + GUTTERS);
    uilabel->clear();

    uilabel->on(FocusEvent::IN, this, &UIInputField::onFocusInHandler);
    uilabel->on(FocusEvent::OUT, this, &UIInputField::onFocusOutHandler);
    measureNaturalSize();
}

void UIInputField::createPlaceholder() {
    _placeholder = add<UILabel>("placeholder", _label, _placeholderColor, uilabel->size(),
                                _options->fontFamily, _options->bold, _options->italic);
    _placeholder->setPointerEnabled(false);
}

void UIInputField::setCompenentOptions() {
    on(PointerEvent::DOWN, this, &UIInputField::onPress);
}

void UIInputField::render() {
    if (!uilabel)
        return;
    stretchSkin();
    const QString alignment = placeholderAlignment();
    const int inset = half(paddingWidth());
    if (_placeholder || alignment != UILabel::LEFT)
        uilabel->setX(inset);
    uilabel->setY(centeredY(inputHeight()));
    setTextWidth(_originWidth - paddingWidth());
    if (_placeholder)
        placePlaceholder(alignment, inset);
}

void UIInputField::placePlaceholder(const QString& alignment, int inset) {
    _placeholder->setAlign(alignment == UILabel::CENTER ? UILabel::CENTER : UILabel::LEFT);
    _placeholder->setPosition(inset, centeredY(_placeholder->height()));
    if (alignment != UILabel::RIGHT)
        return;
    // The text ends half the padding before the right edge. The widget is measured while the placeholder
    // still lies inside it, so that laying out again does not push it further each time; the text's own
    // width is capped by the box it is fitted into.
    const double natural = std::min(_placeholder->textWidth() + GUTTERS, _originWidth - paddingWidth());
    _placeholder->setX(width() - inset - natural);
}

QString UIInputField::placeholderAlignment() const {
    const QString& position = _options->labelPosition;
    const bool atSide = position == UIButtonOptions::LEFT_POS || position == UIButtonOptions::RIGHT_POS;
    return _options->sourceSize && atSide ? position : UILabel::CENTER;
}

void UIInputField::setTextWidth(double width) {
    // A label's own setter would also shrink the box to the height of the present text.
    uilabel->TextField::setWidth(width);
    if (_placeholder)
        fitPlaceholder(width);
}

void UIInputField::fitPlaceholder(double width) {
    _placeholder->setFitSize({std::max(width, 1.0), _originHeight - half(paddingHeight())});
    _placeholder->setWidth(width);
}

void UIInputField::measureComponentWidth(double width) {
    if (!uilabel)
        return;
    _originWidth = width;
    const int inset = half(paddingWidth());
    uilabel->setX(inset);
    if (_placeholder)
        _placeholder->setX(inset);
    setTextWidth(width - 2 * inset);
}

void UIInputField::measureComponentHeight(double height) {
    if (!uilabel)
        return;
    if (height > inputHeight())
        _originHeight = height;
    uilabel->setY(centeredY(std::max(inputHeight(), _placeholder ? _placeholder->height() : 0)));
    if (_placeholder)
        _placeholder->setY(uilabel->y());
}

// Unlike the focus leaving, a written text decides alone, also while the input has the focus.
void UIInputField::setLabel(const QString& text) {
    UIButton::setLabel(text);
    if (!uilabel || !_placeholder)
        return;
    showPlaceholder(label().isEmpty());
    if (_options->labelPosition == UIButtonOptions::LEFT_POS)
        _placeholder->setX(uilabel->x());
}

void UIInputField::clear() {
    if (uilabel)
        uilabel->clear();
}

void UIInputField::setPlaceholder(const QString& text) {
    if (!uilabel || text.isEmpty())
        return;
    if (!_placeholder) {
        createPlaceholder();
        updatePlaceholder();
    }
    _placeholder->setText(text);
    uilabel->setHeight(_placeholder->textHeight() + GUTTERS);
    measureComponentHeight(_originHeight);
    measureComponentWidth(_originWidth);
}

void UIInputField::showPlaceholder(bool shown) {
    if (_placeholder)
        _placeholder->setVisible(shown);
}

void UIInputField::updatePlaceholder() {
    showPlaceholder(label().isEmpty() && !hasFocus());
}

bool UIInputField::hasFocus() const {
    return stage() && isEqual(stage()->focus().get());
}

void UIInputField::onPress() {
    if (!hasFocus())
        setFocus(stage());
}

void UIInputField::setFocus(Stage* stage) {
    if (!stage || !uilabel || !uilabel->editable())
        return;
    stage->setFocus(uilabel);
    stage->requestKeyboard();
}

void UIInputField::setDisplayAsPassword(bool masked) {
    if (uilabel)
        uilabel->setDisplayAsPassword(masked);
}

void UIInputField::setEnable(bool enable) {
    if (!enable && hasFocus())
        stage()->setFocus(nullptr);
    if (uilabel)
        uilabel->setEditable(enable);
}

void UIInputField::destroy() {
    if (const auto placeholder = std::exchange(_placeholder, nullptr)) {
        removeChild(placeholder);
        placeholder->destroy();
    }
    UIButton::destroy();
}

}  // namespace ui
