// A column of text rows, chosen by a press and a release on the same row. A picker scrolls it.
#pragma once

#include "ui/list/list_base.h"
#include "ui/list/list_item_renderer.h"

namespace ui {

/// Dispatches `ListEvent::LIST_ITEM_SELECTED`.
class UIMList : public ListBase {
public:
    /// A height or a width of 0 is taken from the first row.
    explicit UIMList(QString itembgSource, int itemHeight = 40, int width = 100, int gap = 1,
                     Ptr<UIFontOptions> fontOptions = nullptr, Ptr<UIOffset> offsetOptions = nullptr);

    const std::vector<Ptr<ITextItemRenderer>>& items() const { return items_; }
    void setItems(const QList<Value>& records) override;
    void addItem(const Ptr<ITextItemRenderer>& row, const Value& record) override;

    int itemWidth() const override { return rowWidth_; }
    int itemHeight() const override { return rowHeight_ + gap(); }
    int rows() const override { return length(); }
    int cols() const override { return 0; }
    double originalHeight() const override { return length() * itemHeight() - gap(); }
    double originalWidth() const override { return 0; }
    /// The width of the rows built from now on.
    void setOriginWidth(int width) { rowWidth_ = width; }

    const QString& itemBgSource() const { return itemBgSource_; }
    const Ptr<UIFontOptions>& fontOptions() const { return fontOptions_; }
    const Ptr<UIOffset>& offsetOptions() const { return offsetOptions_; }

    void onDown(const Ptr<IInteractiveItemRenderer>& row) override;
    void destroy() override;

protected:
    void stagePresenceChanged(bool present) override;

private:
    void onPress(Event& event);
    void onRelease(Event& event);
    /// Answers the row that was pressed, if any.
    Ptr<IInteractiveItemRenderer> releaseRow();
    void removeRows();

    QString itemBgSource_;
    int rowHeight_;
    int rowWidth_;
    Ptr<UIFontOptions> fontOptions_;
    Ptr<UIOffset> offsetOptions_;
    Ptr<IInteractiveItemRenderer> pressed_;
    /// A destroyed list listens to nothing, also when it joins the stage again.
    bool destroyed_ = false;
};

}  // namespace ui
