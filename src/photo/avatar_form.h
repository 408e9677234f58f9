// The dialog before a room: it checks the camera, or lets the user change the photo that stands in for it.
#pragma once

#include "photo/form_contracts.h"
#include "platform/text/text_style.h"
#include "ui/dialog/ipopup_view_container.h"

namespace ui {
class UILabel;
}

namespace photo {

/// Shown with the facade's `showPopup`. It owns a frame and the states that take turns in filling it.
class AvatarForm : public Container, public IPopUpViewContainer, public IBaseViewForm {
public:
    static constexpr auto PHOTO = "photo";
    static constexpr auto VIDEO = "video";

    /// `callback` hears of OK and then has to close the dialog; without one, OK closes it.
    AvatarForm(QString title, QString mode, QString fontFamily = DEVICE_FONT, Callback<> callback = {});

    void closeForm();
    void dispose() override;

    /// Without the close button's overhang, so that the popup centres the frame.
    double width() const override;
    double height() const override;

    Ptr<PhotoMakerForm> photoMaker() const override { return photoMaker_; }
    Ptr<IAvatarFormState> cameraState() const override { return cameraState_; }
    Ptr<IAvatarFormState> previewState() const override { return previewState_; }
    Ptr<IAvatarFormState> treatmentState() const override { return treatmentState_; }
    Ptr<IAvatarFormState> currentState() const override { return currentState_; }
    void setCurrentState(Ptr<IAvatarFormState> state) override;

    QString sendAvatarsLoadUrl() const override;
    QString fontFamily() const override { return fontFamily_; }
    Ptr<Node> displayObject() override { return share(this); }
    const QImage& bitmapData() const override { return bitmapData_; }
    void setBitmapData(QImage picture) override { bitmapData_ = std::move(picture); }
    void setTitle(const QString& title) override;

    void resizeContent() override;
    void resultOk() override;
    void uploadImage(const QImage& picture) override;

protected:
    void init() override;

private:
    void onUploadAnswered(bool stored);

    QString title_;
    QString mode_;
    QString fontFamily_;
    Callback<> callback_;

    Ptr<PhotoMakerForm> photoMaker_;
    Ptr<UILabel> titleLabel_;
    Ptr<IAvatarFormState> previewState_;
    Ptr<IAvatarFormState> cameraState_;
    Ptr<IAvatarFormState> checkCameraState_;
    Ptr<IAvatarFormState> treatmentState_;
    Ptr<IAvatarFormState> currentState_;
    QImage bitmapData_;
    bool disposed_ = false;
};

}  // namespace photo
