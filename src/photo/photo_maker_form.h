// The frame of the photo dialogs: a title band, a body and a close button.
#pragma once

#include "photo/prelude.h"
#include "platform/display/container.h"

namespace photo {

class PhotoMakerForm : public Container {
public:
    /// Dispatched on a click of the close button.
    static constexpr auto CLOSE = "close";

    /// The size in which a dialog starts, before a notice makes it taller.
    static constexpr int BASE_WIDTH = 510, BASE_HEIGHT = 246;
    /// The top-left corner of the picture below the title band.
    static constexpr int CONTENT_LEFT = 22, CONTENT_TOP = 66;

    /// The size last set, whatever the scale and whatever stands on the frame.
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double width) override;
    void setHeight(double height) override;

protected:
    void init() override;

private:
    void addCloseButton();

    Ptr<Container> title_;
    Ptr<Container> panel_;
    Ptr<Container> close_btn;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace photo
