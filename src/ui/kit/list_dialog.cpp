/*
 * Finds the parts of the dialog's symbol, fits the frame to the visible rows and passes the
 * records on to the list.
 */
#include "ui/kit/list_dialog.h"

#include "platform/symbols/library.h"

namespace ui::kit {
namespace {

[[maybe_unused]] const bool registered = Library::registerClass<ListDialog>("kit::ListDialog");

constexpr double TITLE_HEIGHT = 84;

}  // namespace

void ListDialog::init() {
    List::maxItems = maxItems;
    Symbol::init();
    frame = part("frame");
    field = part<TextField>("field");
    list = part<List>("list");
    on(Event::ADDED_TO_STAGE, this, &ListDialog::showTitle, {.once = true});
}

void ListDialog::showTitle() {
    field->setText(title_);
}

// Needs the parts that init finds. With three rows at most, five records give 3 * 97 + 84 = 375.
void ListDialog::setItems(const Value& items) {
    const int shown = std::min(static_cast<int>(items.items().size()), maxItems);
    frame->setHeight(shown * ListItem::HEIGHT + TITLE_HEIGHT);
    list->setItems(items);
}

}  // namespace ui::kit
