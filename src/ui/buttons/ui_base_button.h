// The root of the content buttons: a skin that looks pressed while it is, and a value for the owner.
#pragma once

#include "ui/base/options.h"
#include "ui/base/ui_container.h"

namespace ui {

/// Owners listen for `PointerEvent::CLICK` on the button itself.
class UIBaseButton : public UIContainer, public IDisplayable {
public:
    /// The frames of a skin that has any.
    static constexpr int NORMAL = RELEASED_FRAME;
    static constexpr int DOWN = PRESSED_FRAME;
    static constexpr int OVER = 3;
    static constexpr int DISABLED = 4;

    /// Follows later changes to `options`, unless `copyOptions` is set.
    explicit UIBaseButton(QString value = {}, const Ptr<UIContainerOptions>& options = {},
                          bool copyOptions = false);

    const QString& value() const { return _value; }
    void destroy() override;

protected:
    void init() override;
    void onOver();
    void disable();

    /// Null after `destroy`.
    Ptr<UIContainerOptions> _options;

private:
    QString _value;
};

}  // namespace ui
