/*
 * Lays out the picture step of a dialog and passes its taps on to the callbacks that build()
 * receives. build() has to come first, because showOn() and loadAvatar() measure the placeholder
 * and the notice that it makes. A picked picture is handed to the caller and not displayed here;
 * what the panel shows comes only from an address given to loadAvatar().
 */
#include "photo/picture_panel.h"

#include "core/fonts/font_decorator.h"
#include "photo/bitmap_data_loader.h"
#include "photo/image_loader.h"
#include "photo/photo_maker_form.h"
#include "platform/display/shape.h"
#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "ui/buttons/ui_interactive_button.h"

namespace photo {
namespace {

constexpr int WIDTH = PhotoMakerForm::BASE_WIDTH, HEIGHT = PhotoMakerForm::BASE_HEIGHT;
constexpr int LEFT = PhotoMakerForm::CONTENT_LEFT, TOP = PhotoMakerForm::CONTENT_TOP;
// The right edge lies 16 inside the frame and the bottom at y 226, which puts the corner at x 332,
// y 188.
constexpr QRectF OK_BUTTON(WIDTH - 16 - 162, 226 - 38, 162, 38);
constexpr double ICON_SCALE = 1.5;
constexpr int ICON_MARGIN = 20, ICON_GAP = 22;
constexpr int NOTICE_WIDTH = WIDTH - 34, NOTICE_GAP = 10;
constexpr double AVATAR_RADIUS = 14;

}  // namespace

void PicturePanel::build(Actions actions, const QString& notice) {
    actions_ = std::move(actions);
    upload_btn = addIcon("upload_btn", "IconsUpload");
    // Half the width and height are added because the position is taken as the icon's centre: an
    // icon 60 wide stands at x 510 - 30 - 20 = 460.
    upload_btn->setPosition(WIDTH - int(upload_btn->width() / 2) - ICON_MARGIN,
                            int(upload_btn->height() / 2) + TOP);
    upload_btn->on(PointerEvent::CLICK, this, &PicturePanel::pickPicture);

    camera_btn = addIcon("camera_btn", "IconsFoto");
    // The centres lie one camera icon's width plus 22 apart, so the visible gap is exactly 22 only
    // if both icons are equally wide.
    camera_btn->setPosition(upload_btn->x() - camera_btn->width() - ICON_GAP,
                            int(camera_btn->height() / 2) + TOP);
    camera_btn->on(PointerEvent::CLICK, this, actions_.camera);

    placeholder_ = add<Symbol>("placeholder", "GetFoto");
    placeholder_->setPosition(LEFT, TOP);
    addOkButton();
    addNotice(notice);
}

// The scale is set here, before build() reads the icon's size to place it.
Ptr<Container> PicturePanel::addIcon(const QString& name, const QString& symbol) {
    const auto icon = Library::create(symbol);
    icon->setName(name);
    icon->setScale(ICON_SCALE);
    icon->setCursor(Cursor::Hand);
    icon->setPointerChildren(false);
    addChild(icon);
    return icon;
}

void PicturePanel::addOkButton() {
    const auto options = shared(UIButtonOptions(FontDecorator::getFont(0)));
    const auto ok_btn = add<UIInteractiveButton>("ok_btn", "ButtonUI", "OK", options);
    ok_btn->setSize(OK_BUTTON.width(), OK_BUTTON.height());
    ok_btn->setPosition(OK_BUTTON.x(), OK_BUTTON.y());
    ok_btn->on(PointerEvent::CLICK, this, actions_.ok);
}

void PicturePanel::addNotice(const QString& text) {
    notice_ = add<TextField>("notice");
    notice_->setDefaultStyle({.family = "Verdana", .size = 14, .align = "left"});
    notice_->setMultiline(true);
    notice_->setWordWrap(true);
    notice_->setText(text);
    // Reads the placeholder's height, so build() must have made the placeholder before the notice.
    notice_->setPosition(LEFT, TOP + placeholder_->height() + NOTICE_GAP);
    notice_->setWidth(NOTICE_WIDTH);
    // Measured last, since the wrapped height depends on the style, the text and the width of 476
    // set above.
    notice_->setHeight(notice_->textHeight() + 2 * TextField::GUTTER);
}

void PicturePanel::showOn(const Ptr<PhotoMakerForm>& frame, const QString& avatarAddress) {
    frame->setSize(WIDTH, HEIGHT);
    // An earlier visit may have ended with the placeholder hidden by showAvatar().
    placeholder_->setVisible(true);
    loadAvatar(avatarAddress);
    frame->addChild(share(this));
    // The notice comes on top of the base height: a text 34 high gives 246 + 34 + 10 = 290.
    frame->setHeight(HEIGHT + notice_->textHeight() + NOTICE_GAP);
}

void PicturePanel::takeDown() {
    picker_ = nullptr;
    removeFromParent();
}

void PicturePanel::stopLoading() {
    // There is no picture before the first showing, or after one with an empty address.
    if (avatar_)
        avatar_->destroy();
}

/// A fresh, transparent picture above the placeholder, which shows through until the picture has come.
void PicturePanel::loadAvatar(const QString& address) {
    // showAvatar() acts on whatever avatar_ holds, so a late completion of the old picture would
    // hide the placeholder before the new one has come.
    if (avatar_) {
        avatar_->destroy();
        removeChild(std::exchange(avatar_, nullptr));
    }
    if (address.isEmpty())
        return;
    avatar_ = make<BitmapDataLoader>(placeholder_->width(), placeholder_->height(), address);
    avatar_->setName("avatar");
    avatar_->setPosition(LEFT, TOP);
    addChildAt(avatar_, indexOf(placeholder_) + 1);
    avatar_->on(Event::COMPLETE, this, &PicturePanel::showAvatar);
}

void PicturePanel::showAvatar() {
    // Made when the first picture arrives and kept for later ones, as loadAvatar() replaces only
    // the picture.
    if (!avatarMask_) {
        avatarMask_ = add<Shape>("avatar_mask");
        avatarMask_->fillRoundedRect({0, 0, placeholder_->width(), placeholder_->height()}, AVATAR_RADIUS,
                                     0x000000);
        avatarMask_->setPosition(LEFT, TOP);
    }
    avatar_->setMask(avatarMask_);
    placeholder_->setVisible(false);
}

/// The gallery where the device has one, else the file browser; each tap asks anew.
void PicturePanel::pickPicture() {
    picker_ = makeImagePicker();
    // Subscribed before browse(), so that even an immediate answer is heard.
    picker_->dispatcher().on(IImageLoader::IMAGE_UPLOADED, this, &PicturePanel::onPicked);
    picker_->browse();
}

void PicturePanel::onPicked() {
    // The local keeps the picker alive until the callback returns, while picker_ is already free
    // for a takeDown() or a new pick made from within it.
    const auto picker = std::exchange(picker_, nullptr);
    actions_.picked(picker->bmpData().copy());
}

}  // namespace photo
