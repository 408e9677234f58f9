// A titled, scrolling list from which the user picks one row. It is content for a popup.
#pragma once

#include "platform/text/text_field.h"
#include "screens/prelude.h"
#include "ui/dialog/ipopup_view_container.h"
#include "ui/list/ui_m_list.h"
#include "ui/scroll/ui_picker.h"

namespace screens {

/// A choice bubbles up as `ListEvent::LIST_ITEM_SELECTED`; closing the popup is left to the listener.
class AndroidDialog : public Container, public IPopUpViewContainer {
public:
    explicit AndroidDialog(QString title, QString family = DEVICE_FONT)
        : title_str(std::move(title)), fontFamily(std::move(family)) {}

    /// Replaces the rows with records of "id" and "title", and shows the first of them.
    void setItems(const QList<Value>& rows);
    void dispose() override {}

protected:
    void init() override;

private:
    /// The top of the list, below the title.
    static constexpr int scrollYPos = 84;

    void addBackground();
    void makeList();

    QString title_str;
    QString fontFamily;
    Ptr<Container> bg;
    Ptr<UIMList> list;
    Ptr<UIPicker> scrollPane;
};

}  // namespace screens
