// A button that places any node inside its skin.
#pragma once

#include "ui/buttons/ui_base_button.h"

namespace ui {

/// Resizing never makes it smaller than its content with the padding.
class UIUniButton : public UIBaseButton {
public:
    explicit UIUniButton(Ptr<Node> content, QString value = {}, const Ptr<UIContainerOptions>& options = {},
                         bool copyOptions = false);

    const Ptr<Node>& content() const { return _content; }
    /// Does not lay the button out again.
    void setScaleContent(double scale);
    /// Stretches the skin, and places the content as the options say now.
    void render();
    void destroy() override;

protected:
    void init() override;
    /// Finds the first size and adds the content.
    virtual void initContent();
    void showContent();
    double calcXPosition() const;
    double calcYPosition() const;
    void measureComponentWidth(double width) override;
    void measureComponentHeight(double height) override;

    Ptr<Node> _content;

private:
    UIOffset padding() const { return *orDefault(_options->padding); }
    double paddedWidth() const { return (_content ? _content->width() : 0) + padding().commonWidth(); }
    double paddedHeight() const { return (_content ? _content->height() : 0) + padding().commonHeight(); }
};

}  // namespace ui
