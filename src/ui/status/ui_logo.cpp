/*
 * Lays a caption over a picture, lettered by the given record, or by a default one with a font
 * size of 13 when there is none.
 */
#include "ui/status/ui_logo.h"

#include "platform/symbols/library.h"
#include "ui/text/ui_label.h"

namespace ui {

namespace {

constexpr uint32_t DEFAULT_FONT_SIZE = 13;
constexpr QPointF CAPTION_POSITION{152, 226};

}  // namespace

UILogo::UILogo(QString label, const Ptr<UIButtonOptions>& options) : _label(std::move(label)) {
    if (options)
        style_ = *options;
    else
        style_.fontSize = DEFAULT_FONT_SIZE;
}

void UILogo::init() {
    const auto picture = Library::create("tirrasol_logo");
    addChild(picture);
    const auto uilabel = add<UILabel>("uilabel", _label, style_.color, style_.fontSize, style_.fontFamily,
                                      style_.bold, style_.italic);
    uilabel->setPosition(CAPTION_POSITION.x(), CAPTION_POSITION.y());
    // A picture 400 wide leaves the caption 400 - 152 = 248.
    uilabel->setFitSize({picture->width() - CAPTION_POSITION.x(), 0});
}

}  // namespace ui
