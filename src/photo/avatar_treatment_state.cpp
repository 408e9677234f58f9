#include "photo/avatar_treatment_state.h"

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "i18n/lang_obj_new.h"
#include "photo/bitmap_window.h"
#include "photo/crop_component.h"
#include "photo/crop_resize_control.h"
#include "photo/photo_maker_form.h"
#include "ui/buttons/ui_interactive_button.h"
#include "ui/text/ui_label.h"

namespace photo {
namespace {

constexpr int TOP = 66;
constexpr int TOOL_LEFT = 20, TEXT_LEFT = 248, SMALL_LEFT = 492;
/// The text ends where the small preview does, 20 pixels inside the frame: 380 would run it onto the
/// frame's border.
constexpr int TEXT_TOP = 60, TEXT_WIDTH = AvatarTreatmentState::WIDTH - TEXT_LEFT - 20, PREVIEW_GAP = 20;
constexpr QRectF OK_BUTTON(AvatarTreatmentState::WIDTH - 162 - 16, 302, 162, 38);
constexpr int HANDLE_SIZE = 30;
/// The crop tool's limits for the picture: it is brought to the maximum, or to the minimum when narrow.
constexpr QSize PICTURE_MIN{108, 80}, PICTURE_MAX{200, 200};
/// What the frame offers the tool inside its borders, with the tool's margin on the right and below.
constexpr QSize TOOL_ROOM{AvatarTreatmentState::WIDTH - 2 * TOOL_LEFT,
                          AvatarTreatmentState::HEIGHT - TOP - TOOL_LEFT};

/// What the preview shows is drawn from the crop as the tool shows it.
void fillPreview(BitmapWindow& preview, const CropResizeControll& control) {
    const QImage& crop = control.bitmapData();
    if (crop.isNull())
        return;
    const QSizeF scale(preview.width() / crop.width(), preview.height() / crop.height());
    preview.drawImage(crop, QTransform::fromScale(scale.width(), scale.height()), control.shownCrop());
}

}  // namespace

void AvatarTreatmentState::open() {
    const auto form = form_.lock();
    form->setTitle(trans(LangObjNew::edit_photo));
    CropResizeControll::handlerSize = HANDLE_SIZE;
    form->photoMaker()->setSize(WIDTH, HEIGHT);
    if (!ok_btn)
        addOkButton();
    if (!description_)
        addDescription();
    description_->setText(trans(LangObjNew::edit_photo_desc));
    description_->setWidth(TEXT_WIDTH);  // which fits the height to the text
    addCropTool(form->bitmapData());
    addPreviews();

    // The order from the bottom up.
    for (const Ptr<Node>& element : {Ptr<Node>(crop_tool), Ptr<Node>(description_), Ptr<Node>(big_preview),
                                     Ptr<Node>(small_preview), Ptr<Node>(ok_btn)})
        addChild(element);
    form->photoMaker()->addChild(share(this));
    form->resizeContent();
}

void AvatarTreatmentState::close() {
    for (const Ptr<Node>& element : {Ptr<Node>(big_preview), Ptr<Node>(small_preview), Ptr<Node>(crop_tool),
                                     Ptr<Node>(description_), Ptr<Node>(ok_btn)})
        removeChild(element);
    removeFromParent();
    if (crop_tool) {
        crop_tool->off(this);
        crop_tool->destroy();
    }
    for (const auto& preview : {big_preview, small_preview})
        if (preview)
            preview->destroy();
    crop_tool = nullptr;
    big_preview = small_preview = nullptr;
}

void AvatarTreatmentState::addOkButton() {
    const auto options = shared(UIButtonOptions(FontDecorator::getFont(0)));
    ok_btn = make<UIInteractiveButton>("ButtonUI", "OK", options);
    ok_btn->setName("ok_btn");
    ok_btn->setSize(OK_BUTTON.width(), OK_BUTTON.height());
    ok_btn->setPosition(OK_BUTTON.x(), OK_BUTTON.y());
    ok_btn->on(PointerEvent::CLICK, this, &AvatarTreatmentState::upload);
}

/// It lies over a wide picture's tool, which stays within reach through it.
void AvatarTreatmentState::addDescription() {
    const QString font = FontDecorator::getInstance()->getCurrentFont(int(AppConfig::currentFontIndex));
    description_ = make<UILabel>(QString(), 0x000000, 18, font);
    description_->setName("description");
    description_->setMultiline(true);
    description_->setPosition(TEXT_LEFT, TEXT_TOP);
    description_->setPointerEnabled(false);
}

void AvatarTreatmentState::addCropTool(const QImage& picture) {
    crop_tool = make<CropComponent>(picture, PICTURE_MIN.width(), PICTURE_MIN.height(), PICTURE_MAX.width(),
                                    PICTURE_MAX.height(), TOOL_ROOM);
    crop_tool->setName("crop_tool");
    crop_tool->on(Event::CHANGE, this, &AvatarTreatmentState::showCrop);
    crop_tool->setPosition(TOOL_LEFT, TOP);
}

void AvatarTreatmentState::addPreviews() {
    const double y = TEXT_TOP + description_->textHeight() + PREVIEW_GAP;
    big_preview = make<BitmapWindow>(BIG_PREVIEW.width(), BIG_PREVIEW.height());
    big_preview->setName("big_preview");
    big_preview->setPosition(TEXT_LEFT, y);
    small_preview = make<BitmapWindow>(SMALL_PREVIEW.width(), SMALL_PREVIEW.height());
    small_preview->setName("small_preview");
    small_preview->setPosition(SMALL_LEFT, y);
    for (const auto& preview : {big_preview, small_preview})
        preview->setPointerEnabled(false);
}

/// Each preview is filled by the whole crop, stretched on each axis as it needs.
void AvatarTreatmentState::showCrop(Event& event) {
    const auto* control = event.targetAs<CropResizeControll>();
    if (!control || !big_preview)
        return;
    fillPreview(*big_preview, *control);
    fillPreview(*small_preview, *control);
}

void AvatarTreatmentState::upload() {
    if (const auto form = form_.lock(); form && big_preview)
        form->uploadImage(big_preview->image());
}

}  // namespace photo
