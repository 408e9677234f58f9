// A short list of titled rows that can be dragged and tapped.
#pragma once

#include "ui/kit/events.h"
#include "ui/kit/pressable.h"

namespace ui::kit {

class ListItem : public Pressable {
public:
    static constexpr double HEIGHT = 97;

    ListItem(QString title, Value id);

    const QString& title() const { return title_; }
    const Value& id() const { return id_; }

protected:
    void init() override;
    /// Only a press on the touch area shows the row pressed.
    Container& pressArea() override { return *hit; }

private:
    QString title_;
    Value id_;
};

/// Dispatches `ListEvent::RENDERED` once its rows are on the stage, and `ListEvent::CLICK` for a tap on one.
class List : public Container {
public:
    /// How many rows are seen at a time.
    static inline int maxItems = 3;

    /// A list of records with `title` and `id`.
    void setItems(const Value& items);

protected:
    void init() override;

private:
    struct Press {
        Weak<ListItem> row;
        double pointerY = 0;
        double rowsY = 0;
    };

    void addRow(const Value& item);
    void drawWindow(double height);
    void announceRows();

    void press(const Ptr<ListItem>& row);
    void drag();
    void release();
    void choose(const ListItem& row);

    Ptr<Container> rows_;
    Ptr<Shape> window_;
    std::optional<Press> press_;
    bool dragged_ = false;
    bool rowsAnnounced_ = true;
};

}  // namespace ui::kit
