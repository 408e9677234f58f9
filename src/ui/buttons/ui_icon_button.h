// A button that shows an icon and a label; its skin is unseen and only catches the pointer.
#pragma once

#include "ui/buttons/ui_button.h"

namespace ui {

/// The record's `labelPosition` names the label's side of the icon: "top", "bottom", "left" or "right". Any
/// other value puts the label over the icon. The record's paddings and `sourceSize` do not affect the size.
class UIIconButton : public UIButton {
public:
    /// An icon that the library lacks is an error that names it.
    UIIconButton(QString className, QString iconClassName, QString label = {},
                 Ptr<UIButtonOptions> options = {});

    void render() override;
    /// Returns the button to its natural size.
    void setLabel(const QString& text) override;
    void destroy() override;

protected:
    void setCompenentOptions() override;
    void measureComponentHeight(double height) override;

private:
    static constexpr int top = 5;
    static constexpr int bottom = 5;
    static constexpr int left = 10;
    static constexpr int right = 10;

    bool isColumn() const;
    bool isRow() const;
    void measureContent();
    void hideSkin();
    void center(Node& part) const;
    void arrange();

    QString iconClassName;
    Ptr<Container> icon;
    double gap;
};

}  // namespace ui
