/*
 * Shows purchase records as rows in a popup and reports the user's choice as one kind of event.
 * The dialog labels each record with its pack's description and hands it to the list, whose rows
 * draw the text and a button. Capturing listeners on the list stop the pointer's press and
 * release, so the dialog itself works out on release which row was meant. Closing sends the same
 * event without a row.
 */
#include "screens/shop/purchase_list_dialog.h"

#include "platform/symbols/library.h"
#include "screens/base/shortcuts.h"

namespace screens {
namespace {

constexpr int MARGIN_LEFT = 12;
constexpr int MARGIN_RIGHT = 5;
constexpr int MARGIN_TOP = 40;
constexpr int MARGIN_BOTTOM = 20;
/// From the row's right edge to the button.
constexpr int BUTTON_X_OFFSET = 20;
constexpr int ROW_FONT_SIZE = 26;
constexpr Rgb ROW_TEXT_COLOR = 0xD9D9D9;

}  // namespace

void PurchaseItemRenderer::init() {
    // A look of its own: not the base row's deferred label.
    draw();
    text_ = add<UILabel>("tf", QString(), ROW_TEXT_COLOR, ROW_FONT_SIZE, "Myriad Pro");
    text_->setPointerEnabled(false);
    button_ = add<UIButton>(
        "consume_btn", "yellowbutton_yellowborder_mc", trans(LangObjNew::and_chargeform_consume_try),
        shared(UIButtonOptions(AppConfig::currentFontName, AppConfig::COLOR_YELLOW_BUTTON)));
    button_->setPosition(width() - button_->width() - BUTTON_X_OFFSET, (height() - button_->height()) / 2);
    button_->on(PointerEvent::CLICK, this, &PurchaseItemRenderer::onButtonTap);
}

void PurchaseItemRenderer::setData(const Value& data) {
    ItemRenderer::setData(data);
    text_->setText(data["label"].toText());
    // The label's height is known only once it has its text, so it is centred after each change.
    text_->setY((height() - text_->height()) / 2);
}

void PurchaseItemRenderer::onButtonTap() {
    dispatch(ListItemEvent(ListItemEvent::ITEM_SELECTED, share(this)));
}

void UIListDialog::init() {
    UIContainer::init();
    addList();
    // This comes to 567 by 108, and must be set before the close button, which is placed by the
    // dialog's width.
    setSize(MARGIN_LEFT + LISTWIDTH + MARGIN_RIGHT, MARGIN_TOP + LISTHEIGHT + MARGIN_BOTTOM);
    addCloseButton();
}

void UIListDialog::addList() {
    list_ = add<UIList>("list", LISTWIDTH, LISTHEIGHT);
    list_->setItemRendererClass(rendererClass<PurchaseItemRenderer>);
    list_->create();
    list_->setPosition(MARGIN_LEFT, MARGIN_TOP);
    for (Value record : listItems_) {
        // An `itemId` missing from the map gives a default pack, and so a row with an empty label.
        record.set("label", itemsData_.value(record["itemId"].toText()).desc);
        list_->addItem(record);
    }
    list_->on(PointerEvent::DOWN, this, &UIListDialog::onListPress, {.capture = true});
    list_->on(PointerEvent::UP, this, &UIListDialog::onListRelease, {.capture = true});
}

void UIListDialog::addCloseButton() {
    closeButton_ = Library::create("close_mc");
    closeButton_->setName("close_btn");
    closeButton_->setCursor(Cursor::Hand);
    // Half of the button hangs over the right edge, and all of it stands above the top edge.
    closeButton_->setPosition(width() - closeButton_->width() / 2, -closeButton_->height());
    addChild(closeButton_);
    closeButton_->on(PointerEvent::CLICK, this, &UIListDialog::onClose);
}

void UIListDialog::onListPress(Event& event) {
    event.stopPropagation();
}

void UIListDialog::onListRelease(Event& event) {
    event.stopPropagation();
    bool onButton = false;
    // Climbs from the node under the pointer. A button met on the way is remembered until its row
    // is reached, so a release on the button's label counts, while one on the row's own text does
    // not.
    for (Node* node = event.targetAs<Node>(); node; node = node->parent()) {
        const auto* row = dynamic_cast<PurchaseItemRenderer*>(node);
        if (!row) {
            onButton = onButton || dynamic_cast<UIButton*>(node);
            continue;
        }
        if (onButton)
            dispatch(
                ListItemEvent(ListItemEvent::ITEM_SELECTED, share(const_cast<PurchaseItemRenderer*>(row))));
        return;
    }
}

void UIListDialog::onClose() {
    dispatch(ListItemEvent(ListItemEvent::ITEM_SELECTED, nullptr));
}

void UIListDialog::destroy() {
    // Both members are null if `init` never ran.
    if (list_) {
        list_->off(this);
        list_->destroy();
    }
    if (closeButton_)
        closeButton_->off(this);
    UIContainer::destroy();
}

}  // namespace screens
