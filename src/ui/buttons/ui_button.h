// A skin with a label on it: the command button, and the base of toggles and input fields.
#pragma once

#include "ui/base/ui_container.h"
#include "ui/buttons/ui_button_options.h"
#include "ui/text/ui_label.h"

namespace ui {

/// Built in fixed steps, each of which a subclass may replace: the skin, `initContent`,
/// `setCompenentOptions`, `render`. It sends no event of its own; listen for `PointerEvent::CLICK`.
///
/// A caption too wide for the button is set smaller for as long as it does not fit.
class UIButton : public UIContainer, public IDisplayable {
public:
    /// An empty `label` gives a button without one, unless the record asks for the skin's own size.
    explicit UIButton(QString className, QString label = {}, Ptr<UIButtonOptions> options = {});

    /// Lays skin and label out to the recorded size.
    virtual void render();

    /// Without a label, the text and the style read as empty and ignore writes.
    virtual QString label() const { return uilabel ? uilabel->text() : QString(); }
    virtual void setLabel(const QString& text);
    /// Null without a label.
    virtual Ptr<UILabel> tfield() const { return uilabel; }

    // The label's style. Writing it brings no new layout.
    int size() const { return uilabel ? uilabel->size() : 0; }
    Rgb color() const { return uilabel ? uilabel->color() : 0; }
    bool bold() const { return uilabel && uilabel->bold(); }
    bool italic() const { return uilabel && uilabel->italic(); }
    bool underline() const { return uilabel && uilabel->underline(); }
    /// The size of the font; the two-argument form is the size of the button.
    void setSize(int size);
    using UIContainer::setSize;
    void setColor(Rgb color);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);

    /// These live in the record, so they reach every button that shares it.
    uint32_t paddingWidth() const { return _options ? _options->paddingWidth : 0; }
    uint32_t paddingHeight() const { return _options ? _options->paddingHeight : 0; }
    void setPaddingWidth(uint32_t padding);
    void setPaddingHeight(uint32_t padding);

    void setScaleY(double scale) override;
    void destroy() override;

protected:
    void init() override;
    /// Creates the label and records the natural size.
    virtual void initContent();
    /// Sets up how the button answers the pointer.
    virtual void setCompenentOptions();
    virtual double calcXPosition() const;
    void measureComponentWidth(double width) override;
    void measureComponentHeight(double height) override;

    /// Records the size of the label with its paddings, or that of the skin if the record says so.
    void measureNaturalSize();
    /// Sets the label smaller while it is wider than `room`.
    void fitLabel(double room);

    QString _label;
    Ptr<UILabel> uilabel;
    /// Null after `destroy`.
    Ptr<UIButtonOptions> _options;

private:
    double calcYPosition() const;
    double labelRoom() const;
};

}  // namespace ui
