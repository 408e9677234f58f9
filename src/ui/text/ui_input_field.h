// A single-line text input on a skin, with a placeholder that shows while it is empty and has no focus.
#pragma once

#include "platform/base/value.h"
#include "ui/buttons/ui_button.h"
#include "ui/text/ui_input_options.h"

namespace ui {

/// The input's key and change events bubble through the widget. A press anywhere on the skin focuses it.
class UIInputField : public UIButton {
public:
    /// `label` is the placeholder, empty for none; the input itself always starts empty.
    UIInputField(QString className, QString label, const Ptr<UIInputOptions>& options);

    void render() override;
    /// Replaces the text of the input, which `label` reads.
    void setLabel(const QString& text) override;
    /// Empties the input and leaves the placeholder as it is.
    void clear();
    /// The placeholder if there is one, else the input.
    Ptr<UILabel> tfield() const override { return _placeholder ? _placeholder : uilabel; }
    /// Whether `field`, usually the target of a key event, is this widget's input.
    bool isEqual(const EventDispatcher* field) const { return field && field == uilabel.get(); }

    /// An empty text is ignored.
    void setPlaceholder(const QString& text);
    void hideLabel() { showPlaceholder(false); }
    void showLabel() { showPlaceholder(true); }

    /// Focuses the input and asks for the on-screen keyboard.
    void setFocus(Stage* stage);
    bool displayAsPassword() const { return uilabel && uilabel->displayAsPassword(); }
    void setDisplayAsPassword(bool masked);
    /// A disabled field keeps its text, but can be neither focused nor edited.
    void setEnable(bool enable);

    static bool methodExists(const Value& obj, const QString& name) { return !obj[name].isAbsent(); }

    void destroy() override;

protected:
    void initContent() override;
    void setCompenentOptions() override;
    void measureComponentWidth(double width) override;
    void measureComponentHeight(double height) override;
    virtual void createPlaceholder();
    virtual void onFocusInHandler() { hideLabel(); }
    virtual void onFocusOutHandler() { updatePlaceholder(); }

    /// The height of the input's box, which does not follow its text as a label's does.
    double inputHeight() const { return uilabel->TextField::height(); }
    /// Sets a placeholder smaller that would not fit `width` or, when it wraps, the widget's height.
    void fitPlaceholder(double width);
    /// Shows the placeholder exactly when the input is empty and has no focus.
    void updatePlaceholder();

    Ptr<UILabel> _placeholder;

private:
    bool hasFocus() const;
    void onPress();
    void showPlaceholder(bool shown);
    QString placeholderAlignment() const;
    void placePlaceholder(const QString& alignment, int inset);
    void setTextWidth(double width);
    double centeredY(double height) const { return half(_originHeight - height) - 1; }

    Rgb _placeholderColor;
};

}  // namespace ui
