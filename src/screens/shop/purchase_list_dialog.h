// A popup that lists purchases with a button on each row that credits it. Nothing in the client opens it
// yet; the coin shop knows how to answer it.
#pragma once

#include "screens/shop/coin_packs.h"
#include "ui/base/ui_container.h"
#include "ui/buttons/ui_button.h"
#include "ui/dialog/ipopup_view_container.h"
#include "ui/list/item_renderer.h"
#include "ui/list/list_events.h"
#include "ui/list/ui_list.h"

namespace screens {

/// A row: the pack's description and a button that asks for the credit.
class PurchaseItemRenderer : public ItemRenderer {
public:
    using ItemRenderer::ItemRenderer;

    /// Shows the record's `label`.
    void setData(const Value& data) override;

protected:
    void init() override;

private:
    void onButtonTap();

    Ptr<UILabel> text_;
    Ptr<UIButton> button_;
};

/// Dispatches `ListItemEvent::ITEM_SELECTED` with the row whose button was released, or with none when it
/// is closed. Only purchases of the seven packs have a description to show, so it is given only those.
class UIListDialog : public UIContainer, public IPopUpViewContainer {
public:
    static constexpr int LISTWIDTH = 550;
    static constexpr int LISTHEIGHT = 48;

    /// `name` is the skin's symbol; `listItems` are credit records, each with its `itemId`.
    UIListDialog(QString name, QList<Value> listItems, QMap<QString, CoinPack> itemsData)
        : UIContainer(std::move(name)), listItems_(std::move(listItems)), itemsData_(std::move(itemsData)) {}

    Ptr<Node> displayObject() override { return share(this); }
    void dispose() override {}
    void destroy() override;

protected:
    void init() override;

private:
    void addList();
    void addCloseButton();
    void onListPress(Event& event);
    void onListRelease(Event& event);
    void onClose();

    QList<Value> listItems_;
    QMap<QString, CoinPack> itemsData_;
    Ptr<UIList> list_;
    Ptr<Node> closeButton_;
};

}  // namespace screens
