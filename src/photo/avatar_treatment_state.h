// The crop step: the picked picture in the crop tool, with its two previews.
#pragma once

#include "photo/form_contracts.h"

namespace ui {
class UIInteractiveButton;
class UILabel;
}  // namespace ui

namespace photo {

class BitmapWindow;
class CropComponent;

/// The crop tool and the previews serve one visit; the description and the OK button are kept. OK uploads
/// the large preview's picture, and the dialog leaves this step once the upload has succeeded.
class AvatarTreatmentState : public Container, public IAvatarFormState {
public:
    static constexpr int WIDTH = 620, HEIGHT = 360;
    static constexpr QSize BIG_PREVIEW{216, 160}, SMALL_PREVIEW{106, 80};

    explicit AvatarTreatmentState(Weak<IBaseViewForm> form) : form_(std::move(form)) {}

    void open() override;
    void close() override;

private:
    void addOkButton();
    void addDescription();
    void addCropTool(const QImage& picture);
    void addPreviews();
    void showCrop(Event& event);
    void upload();

    Weak<IBaseViewForm> form_;

    Ptr<CropComponent> crop_tool;
    Ptr<UILabel> description_;
    Ptr<BitmapWindow> big_preview;
    Ptr<BitmapWindow> small_preview;
    Ptr<UIInteractiveButton> ok_btn;
};

}  // namespace photo
