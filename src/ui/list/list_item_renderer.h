// The rows of a `UIMList`: a title on a skin that shows its second frame while pressed.
#pragma once

#include "platform/text/text_field.h"
#include "ui/list/list_contracts.h"

namespace ui {

/// A list may hold thousands of these, so a row stays a bare rectangle until it is first seen, and only then
/// builds its skin and its centred title.
class ListItemRenderer : public IInteractiveItemRenderer {
public:
    inline static QString fontFamily = DEVICE_FONT;
    /// A record with this title.
    static Value createItemDate(const QString& title) { return Value::record({{"title", title}}); }

    /// An empty `bgSource` gives no skin, an unknown one is an error. A side of 0 keeps the skin's own.
    ListItemRenderer(QString bgSource, double width, double height, Ptr<UIFontOptions> fontOptions = nullptr,
                     const Ptr<UIOffset>& = nullptr);

    void setData(const Value& data) override;
    void update() override;
    void down() override { setPressed(true); }
    void up() override { setPressed(false); }
    void destroy() override;

    /// Styles the title after the font options.
    void applyTextFormat();
    /// Null without a record. Asking for it builds the row.
    Ptr<TextField> titleField();

protected:
    void init() override;
    virtual void createBg();
    virtual void setFieldPosition();
    /// Puts the title at `x`, halfway down the row.
    void placeField(double x);

    QRectF contentBounds() const override {
        return deferred_ ? QRectF({}, size_) : Container::contentBounds();
    }
    QRectF contentReach() const override { return deferred_ ? QRectF({}, size_) : Container::contentReach(); }
    bool hitsContent(QPointF point) const override { return QRectF({}, size_).contains(point); }
    void aboutToPaint() override { build(); }

    QSizeF size_;
    Ptr<TextField> tfield_;

private:
    void build();
    void createTitle();
    void setPressed(bool pressed);

    QString bgSource_;
    Ptr<UIFontOptions> fontOptions_;
    Ptr<Container> bg_;
    bool deferred_ = true;
    bool pressed_ = false;
};

/// A row of the country, region and city pickers, with its title on the left.
class CountryItemRenderer : public ListItemRenderer {
public:
    using ListItemRenderer::ListItemRenderer;

protected:
    void setFieldPosition() override;
};

}  // namespace ui
