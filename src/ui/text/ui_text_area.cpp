#include "ui/text/ui_text_area.h"

namespace ui {

void UITextArea::initContent() {
    UIInputField::initContent();
    uilabel->setMultiline(true);
}

void UITextArea::createPlaceholder() {
    UIInputField::createPlaceholder();
    _placeholder->setMultiline(true);
}

void UITextArea::render() {
    UIInputField::render();
    if (uilabel && fillsHeight_)
        fillHeight();
}

void UITextArea::measureComponentHeight(double height) {
    if (!uilabel)
        return;
    if (height > inputHeight())
        _originHeight = height;
    fillsHeight_ = true;
    fillHeight();
}

void UITextArea::fillHeight() {
    const int inset = half(paddingHeight());
    uilabel->setY(inset);
    uilabel->setHeight(_originHeight - inset);
    if (_placeholder) {
        fitPlaceholder(uilabel->width());
        _placeholder->setY(inset);
        _placeholder->setHeight(_originHeight - inset);
    }
}

void UITextArea::setHtmlText(const QString& html) {
    if (!uilabel)
        return;
    uilabel->setHtmlText(html);
    updatePlaceholder();
}

void UITextArea::appendText(const QString& text) {
    if (!uilabel)
        return;
    uilabel->appendText(text + '\n');
    updatePlaceholder();
}

}  // namespace ui
