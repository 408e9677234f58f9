// A container with a skin from the library: the ground on which both families of buttons stand.
#pragma once

#include "platform/display/container.h"
#include "ui/base/contracts.h"

namespace ui {

/// Writing `width` or `height` stretches the skin alone and then runs the measure hook.
class UIContainer : public Container, public IDestroyable {
public:
    /// A name that the library lacks gives a grey box.
    explicit UIContainer(QString className) : skinName_(std::move(className)) {}

    void setWidth(double width) override;
    void setHeight(double height) override;
    void destroy() override;

protected:
    static constexpr int RELEASED_FRAME = 1;
    static constexpr int PRESSED_FRAME = 2;

    void init() override;
    virtual Ptr<Container> createSimpleSprite();
    virtual void measureComponentWidth(double) {}
    virtual void measureComponentHeight(double) {}

    /// Gives the skin the recorded size.
    void stretchSkin();

    /// Makes a skin with frames look pressed from a press on the widget until the next release anywhere.
    /// It lasts until `destroy`, and does nothing for a skin without frames.
    void showPresses();
    virtual void onDown();
    virtual void onUp();
    virtual void onAddedToStage();
    virtual void onRemovedFromStage();

    /// The skin; null after `destroy`.
    Ptr<Container> mc;
    /// The skin is drawn around its origin.
    bool isCenter = false;
    /// The size to which subclasses lay out.
    double _originWidth = 0;
    double _originHeight = 0;

private:
    void setSkinWidth(double width);
    void setSkinHeight(double height);

    QString skinName_;
};

}  // namespace ui
