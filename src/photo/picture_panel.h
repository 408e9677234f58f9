// The user's picture, the two ways to change it, a notice and OK: the picture step of both photo dialogs.
#pragma once

#include <QImage>

#include "photo/prelude.h"
#include "platform/display/container.h"

namespace platform {
class Shape;
class TextField;
}  // namespace platform

namespace photo {

class BitmapDataLoader;
class IImageLoader;
class PhotoMakerForm;

/// It makes its elements once and keeps them between visits. Each showing starts with the placeholder, which
/// stays in view until the user's picture has come.
class PicturePanel : public Container {
public:
    /// Where the taps lead.
    struct Actions {
        /// A copy of the picture that the user picked; a pick that is cancelled or fails calls nothing.
        Callback<const QImage&> picked;
        Callback<> camera;
        Callback<> ok;
    };

    /// Makes the elements, once, before the first showing.
    void build(Actions actions, const QString& notice);
    bool isBuilt() const { return bool(placeholder_); }

    /// Sizes the frame to the panel, whose notice makes it taller, stands on it and loads the picture.
    void showOn(const Ptr<PhotoMakerForm>& frame, const QString& avatarAddress);
    /// A fresh picture from `address` in place of the one shown; an empty address loads none.
    void loadAvatar(const QString& address);
    /// Forgets the pick that is under way and leaves the frame; a picture on its way still comes.
    void takeDown();
    /// Stops the load of the picture, so that it announces nothing any more.
    void stopLoading();

private:
    Ptr<Container> addIcon(const QString& name, const QString& symbol);
    void addOkButton();
    void addNotice(const QString& text);
    void showAvatar();
    void pickPicture();
    void onPicked();

    Actions actions_;
    Ptr<Container> upload_btn;
    Ptr<Container> camera_btn;
    Ptr<Container> placeholder_;
    Ptr<BitmapDataLoader> avatar_;
    Ptr<Shape> avatarMask_;
    Ptr<TextField> notice_;
    Ptr<IImageLoader> picker_;
};

}  // namespace photo
