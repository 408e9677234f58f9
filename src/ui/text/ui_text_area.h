// An input field of several lines, with word wrap.
#pragma once

#include "ui/text/ui_input_field.h"

namespace ui {

/// Once it has been given a height, its text starts at the top and may use all of it.
class UITextArea : public UIInputField {
public:
    using UIInputField::UIInputField;

    void render() override;
    QString htmlText() const { return uilabel ? uilabel->htmlText() : QString(); }
    void setHtmlText(const QString& html);
    /// Appends the text and a line break.
    void appendText(const QString& text);

protected:
    void initContent() override;
    void createPlaceholder() override;
    void measureComponentHeight(double height) override;

private:
    void fillHeight();

    bool fillsHeight_ = false;
};

}  // namespace ui
