// The photo step before a photo-kiss room: the user's photo, two ways to change it, and OK to go in.
#pragma once

#include "photo/form_contracts.h"
#include "photo/picture_panel.h"

namespace photo {

/// It stands on the dialog's frame while it is open. Each opening loads the photo from the address current
/// at that time.
class AvatarPreviewState : public PicturePanel, public IAvatarFormState {
public:
    explicit AvatarPreviewState(Weak<IBaseViewForm> form) : form_(std::move(form)) {}

    void open() override;
    void close() override;
    /// Sends the picture and shows the photo again once the uploader is done. Uploads go through the
    /// dialog instead; nothing calls this.
    void upload(const QImage& picture);

private:
    void onPicked(const QImage& picture);
    void openCamera();
    void confirm();
    void onUploaded();

    Weak<IBaseViewForm> form_;
};

}  // namespace photo
