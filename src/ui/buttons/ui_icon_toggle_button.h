// A toggle button with an icon beside, above or below its label.
#pragma once

#include "ui/buttons/ui_toggle_button.h"
#include "ui/utils/node_list.h"

namespace ui {

class UIIconToggleButton : public UIToggleButton {
public:
    /// Where the icon stands. Any other position is laid out as `LEFT`, but adds no room for the icon.
    static constexpr auto LEFT = "left";
    static constexpr auto RIGHT = "right";
    static constexpr auto TOP = "top";
    static constexpr auto BOTTOM = "BOTTOM";

    /// An icon that the library lacks is an error that names it.
    UIIconToggleButton(QString className, QString label, QString value, QString iconClassName = {},
                       const Ptr<UIIconToggleButtonOptions>& options = {});

    void render() override;
    void destroy() override;

protected:
    void initContent() override;
    double calcXPosition() const override { return 0; }
    void measureComponentWidth(double value) override;
    void measureComponentHeight(double value) override;

private:
    bool isSideBySide() const { return _iconPos == LEFT || _iconPos == RIGHT; }
    bool isStacked() const { return _iconPos == TOP || _iconPos == BOTTOM; }

    void addIcon();
    void takeNaturalSize();
    /// The size of the icon or the label with the paddings, in whole pixels; 0 by 0 for a missing one.
    QSize paddedSize(const Ptr<Node>& part) const;
    /// The icon and the label, from the left or from the top.
    NodeList partsInOrder() const;
    void placeAcross();
    void placeDown();

    QString _iconClassName;
    Ptr<Container> icon;
    QString _iconPos;
    int iconGap;
    uint32_t iconWidth;
    uint32_t iconHeight;
    /// What icon, gap and label take together; the button cannot be made smaller.
    int labelWidth = 0;
    int labelHeight = 0;
};

}  // namespace ui
