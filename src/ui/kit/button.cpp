/*
 * Holds the caption, width and style given at construction, and applies them to the looks and the
 * text field when the button first reaches the stage.
 */
#include "ui/kit/button.h"

#include "platform/symbols/library.h"

namespace ui::kit {
namespace {

[[maybe_unused]] const bool registered = Library::registerClass<Button>("kit::Button");

/// Keeps a long caption off the rounded ends.
constexpr double CAPTION_MARGIN = 10;

}  // namespace

Button::Button(QString label, double width, QString style)
    : Pressable("kit_button"), label_(std::move(label)), width_(width), style_(std::move(style)) {}

void Button::init() {
    Pressable::init();
    // Once only, because a second run would move a trigger's caption by another 8 and -4.
    on(Event::ADDED_TO_STAGE, this, &Button::setUp, {.once = true});
}

void Button::setUp() {
    if (style_ == TRIGGER) {
        field->setDefaultStyle({.family = "Droid Sans", .size = 28, .color = 0, .align = "left"});
        field->setPosition(field->x() + 8, field->y() - 4);
    }
    setWidth(width_);
    field->setText(label_);
}

void Button::setLabel(const QString& label) {
    label_ = label;
    field->setText(label_);
}

void Button::setWidth(double width) {
    width_ = width;
    for (const auto& look : {hit, up, down})
        look->setWidth(width);
    field->setWidth(width);
    // At the default width of 193 the caption has 193 - 2 * 10 = 173 to fit into.
    field->setFitSize({width - 2 * CAPTION_MARGIN, field->height()});
}

}  // namespace ui::kit
