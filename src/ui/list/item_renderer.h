// The base row of a `UIList`: a filled rectangle with a label.
#pragma once

#include "platform/text/text_field.h"
#include "ui/list/list_contracts.h"

namespace ui {

/// A row with a look of its own overrides `init`, and has no label unless it runs the base step. The base
/// step leaves the fill and the label to the moment the row is first seen, for a list may hold thousands.
class ItemRenderer : public IInteractiveItemRenderer {
public:
    ItemRenderer(double width, double height) : originWidth_(width), originHeight_(height) {}

    /// The size that the list gave, whatever the row draws.
    double width() const override { return originWidth_; }
    double height() const override { return originHeight_; }
    void setOriginWidth(int width) override { originWidth_ = width; }

    /// Shows the record's "label", if it has one.
    void setData(const Value& data) override;
    QString label() const;
    void setLabel(const QString& label);
    int number() const { return number_; }
    void setNumber(int number) { number_ = number; }

    /// The look of the selected row, and that of the others.
    virtual void downState();
    virtual void upState();
    virtual void over() {}
    virtual void reset() {}

protected:
    void init() override;
    /// Replaces the row's own drawing with one fill.
    virtual void draw(Rgb color = 0, double alpha = 1);

    void aboutToPaint() override;
    QRectF contentBounds() const override;
    QRectF contentReach() const override;
    bool hitsContent(QPointF point) const override;

    double originWidth_;
    double originHeight_;
    Ptr<TextField> tf_;

private:
    int number_ = 0;
    /// Built by the base step and not yet seen.
    bool deferred_ = false;
    bool drawn_ = false;
    QString pendingLabel_;
};

}  // namespace ui
