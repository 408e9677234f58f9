// A titled dialog around a list, as high as the rows that it shows.
#pragma once

#include "ui/kit/list.h"

namespace ui::kit {

class ListDialog : public Symbol {
public:
    /// How many rows are seen at a time. Each new dialog hands it on to `List::maxItems`.
    static inline int maxItems = 3;

    explicit ListDialog(QString title = {}) : Symbol("kit_list_dialog"), title_(std::move(title)) {}

    /// A list of records with `title` and `id`.
    void setItems(const Value& items);

    Ptr<Container> frame;
    Ptr<TextField> field;
    Ptr<List> list;

protected:
    void init() override;

private:
    /// Once the dialog has reached the stage.
    void showTitle();

    QString title_;
};

}  // namespace ui::kit
