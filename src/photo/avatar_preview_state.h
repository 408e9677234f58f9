// The photo step before a photo-kiss room: the user's photo, two ways to change it, and OK to go in.
#pragma once

#include "photo/form_contracts.h"

namespace platform {
class Shape;
class TextField;
}  // namespace platform

namespace photo {

class BitmapDataLoader;
class IImageLoader;

/// It holds its elements between visits and stands on the dialog's frame while it is open. Each opening
/// loads the photo from the address current at that time.
class AvatarPreviewState : public Container, public IAvatarFormState {
public:
    explicit AvatarPreviewState(Weak<IBaseViewForm> form) : form_(std::move(form)) {}

    void open() override;
    void close() override;

private:
    void buildView();
    Ptr<Container> addIcon(const QString& name, const QString& symbol);
    void addOkButton();
    void addNotice();
    void loadAvatar();
    void showAvatar();

    void pickPicture();
    void onPicked();
    void openCamera();
    void confirm();

    Weak<IBaseViewForm> form_;

    Ptr<Container> upload_btn;
    Ptr<Container> camera_btn;
    Ptr<Container> placeholder_;
    Ptr<BitmapDataLoader> avatar_;
    Ptr<Shape> avatarMask_;
    Ptr<TextField> notice_;
    Ptr<IImageLoader> picker_;
};

}  // namespace photo
