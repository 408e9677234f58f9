/*
 * Builds a row's skin and title on the first paint, or earlier when its size or skin cannot wait.
 * build runs once and makes the skin before the title, because the skin may supply the size in
 * which the title is placed. From then on each new record replaces the title field, while a press
 * only switches the skin's frame.
 */
#include "ui/list/list_item_renderer.h"

#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "ui/base/half.h"

namespace ui {
namespace {

constexpr double GUTTERS = 2 * TextField::GUTTER;

}  // namespace

ListItemRenderer::ListItemRenderer(QString bgSource, double width, double height,
                                   Ptr<UIFontOptions> fontOptions, const Ptr<UIOffset>&)
    : size_(width, height), bgSource_(std::move(bgSource)), fontOptions_(orDefault(std::move(fontOptions))) {}

void ListItemRenderer::init() {
    setPointerChildren(false);
    // Only a row of a known size can be stood in for; and a missing skin should fail here, not while
    // painting.
    if (size_.isEmpty() || (!bgSource_.isEmpty() && !Library::has(bgSource_)))
        build();
}

void ListItemRenderer::build() {
    if (!deferred_)
        return;
    setProperty(deferred_, false);
    createBg();
    createTitle();
}

void ListItemRenderer::createBg() {
    if (bgSource_.isEmpty())
        return;
    bg_ = Library::create(bgSource_);
    if (bgSource_ == Library::PLAIN)
        bg_->fillRect({0, 0, 1, 1}, 0xAAAAAA);
    // A given width of 300 and height of 0 on a skin 40 high make a row of 300 by 40.
    size_ = {size_.width() > 0 ? size_.width() : bg_->width(),
             size_.height() > 0 ? size_.height() : bg_->height()};
    bg_->setName("bg");
    bg_->setSize(size_.width(), size_.height());
    // Brings in a press that arrived before the skin was built.
    setPressed(pressed_);
    addChildAt(bg_, 0);
}

void ListItemRenderer::setData(const Value& data) {
    IInteractiveItemRenderer::setData(data);
    if (!deferred_)
        createTitle();
}

void ListItemRenderer::createTitle() {
    if (!data().isPresent())
        return;
    removeChild(tfield_);
    tfield_ = make<TextField>();
    tfield_->setName("tfield");
    tfield_->setPointerEnabled(false);
    applyTextFormat();
    // Style and text have to be set before the field is measured, and its height before
    // setFieldPosition centres it.
    update();
    tfield_->setHeight(tfield_->textHeight() + GUTTERS);
    setFieldPosition();
    addChild(tfield_);
}

Ptr<TextField> ListItemRenderer::titleField() {
    build();
    return tfield_;
}

void ListItemRenderer::applyTextFormat() {
    if (!tfield_)
        return;
    const TextStyle style{.family = fontOptions_->fontFamily,
                          .size = static_cast<double>(fontOptions_->fontSize),
                          .color = fontOptions_->color,
                          .bold = fontOptions_->bold};
    if (style.family != DEVICE_FONT) {
        tfield_->setEmbedFonts(true);
        tfield_->setAntialias(TextField::Antialias::Advanced);
    }
    tfield_->setDefaultStyle(style);
    tfield_->applyStyle(style);
}

// Changes the text only; the field keeps the width and place that were measured for the earlier
// text, while setData makes a new field.
void ListItemRenderer::update() {
    if (tfield_)
        tfield_->setText(data()["title"].toText());
}

void ListItemRenderer::setFieldPosition() {
    const double room = size_.width();
    const double natural = tfield_->textWidth() + GUTTERS;
    // In a room of 300, a title of 100 leaves 200 and starts at half of that; one of 400 is cut to
    // 300 and starts at 0.
    tfield_->setWidth(std::min(natural, room));
    tfield_->setFitSize({room, 0});
    placeField(half(room - tfield_->width()));
}

void ListItemRenderer::placeField(double x) {
    tfield_->setPosition(x, half(size_.height() - tfield_->height()));
}

void ListItemRenderer::setPressed(bool pressed) {
    pressed_ = pressed;
    showFrame(bg_, pressed ? 2 : 1);
}

void ListItemRenderer::destroy() {
    // Keeps a later paint from building the row again.
    setProperty(deferred_, false);
    removeChild(std::exchange(bg_, nullptr));
    removeChild(std::exchange(tfield_, nullptr));
}

void CountryItemRenderer::setFieldPosition() {
    constexpr double INDENT = 20;
    // The field takes all the room right of the indent: a row of 300 gets one of 280, starting at
    // 20.
    tfield_->setWidth(size_.width() - INDENT);
    tfield_->setFitSize({tfield_->width(), 0});
    placeField(INDENT);
}

}  // namespace ui
