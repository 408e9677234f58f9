#include "ui/text/ui_label.h"

#include <cmath>

namespace ui {

UILabel::UILabel(QString text, Rgb color, double size, QString fontFamily, bool bold, bool italic, bool html,
                 bool antializing)
    : firstText_(std::move(text)),
      _textFormat{std::move(fontFamily), std::trunc(size), color, bold, italic},
      _html(html),
      antializing_(antializing) {}

void UILabel::init() {
    setUp(std::exchange(firstText_, {}), _html, fontFamily() != DEVICE_FONT, antializing_);
    setAutoSize(AutoSize::Left);
}

double UILabel::width() const {
    const bool followsText = autoSize() != AutoSize::None && align() != CENTER;
    return followsText ? textWidth() + 2 * GUTTER : TextField::width();
}

double UILabel::height() const {
    return isHasText ? textHeight() + 2 * GUTTER : _height;
}

void UILabel::setWidth(double width) {
    setAutoSize(AutoSize::None);
    TextField::setWidth(width);
    setHeight(height());
}

void UILabel::setHeight(double height) {
    TextField::setHeight(height);
    _height = height;
}

void UILabel::setText(const QString& text) {
    if (destroyed_)
        return;
    if (_html)
        return setHtmlText(text);
    TextField::setText(_maxLength ? text.left(_maxLength) : text);
    isHasText = true;
    restyle();
}

void UILabel::setHtmlText(const QString& html) {
    if (destroyed_)
        return;
    TextField::setHtmlText(html);
    isHasText = true;
}

void UILabel::appendText(const QString& text) {
    if (!destroyed_)
        ILabel::appendText(text);
}

void UILabel::clear() {
    TextField::setText({});
    isHasText = false;
}

void UILabel::setMaxLength(uint32_t length) {
    if (length == 0)
        return;
    _maxLength = length;
    if (text().size() > length) {
        TextField::setText(text().left(length));
        restyle();
    }
}

void UILabel::setMultiline(bool multiline) {
    TextField::setMultiline(multiline);
    setWordWrap(multiline);
}

}  // namespace ui
