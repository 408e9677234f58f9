// What the photo dialog and its states know of each other.
#pragma once

#include <QImage>

#include "photo/prelude.h"
#include "platform/display/container.h"

namespace photo {

class PhotoMakerForm;

/// One step of the dialog. Opening sizes the frame and puts the step's elements on it; closing takes them
/// off.
class IAvatarFormState {
public:
    virtual ~IAvatarFormState() = default;

    virtual void open() = 0;
    virtual void close() = 0;
};

/// All that a state may use of the dialog. The dialog owns its states, so they hold it weakly.
class IBaseViewForm {
public:
    virtual ~IBaseViewForm() = default;

    virtual Ptr<PhotoMakerForm> photoMaker() const = 0;
    virtual Ptr<IAvatarFormState> cameraState() const = 0;
    virtual Ptr<IAvatarFormState> previewState() const = 0;
    virtual Ptr<IAvatarFormState> treatmentState() const = 0;
    virtual Ptr<IAvatarFormState> currentState() const = 0;
    /// Closes the current state and opens this one, even if they are the same. Does nothing for null, or
    /// once the dialog has closed.
    virtual void setCurrentState(Ptr<IAvatarFormState> state) = 0;

    virtual QString sendAvatarsLoadUrl() const = 0;
    virtual QString fontFamily() const = 0;
    virtual Ptr<Node> displayObject() = 0;
    /// The picture that was picked for cropping.
    virtual const QImage& bitmapData() const = 0;
    virtual void setBitmapData(QImage picture) = 0;
    virtual void setTitle(const QString& title) = 0;

    /// Has the popup centre the dialog again.
    virtual void resizeContent() = 0;
    /// The user has confirmed.
    virtual void resultOk() = 0;
    /// Makes the picture the user's photo. Success leads to the preview; a refusal shows an alert.
    virtual void uploadImage(const QImage& picture) = 0;
};

}  // namespace photo
