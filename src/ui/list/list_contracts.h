// What lists, their rows and the panes that scroll them may expect of each other.
#pragma once

#include <functional>

#include "platform/base/value.h"
#include "platform/display/container.h"
#include "ui/base/contracts.h"
#include "ui/base/options.h"

namespace ui {

/// The node that shows one record.
class ITextItemRenderer : public Container, public IDestroyable, public IDisplayable {
public:
    /// The position in the list, unless the renderer takes another number from its record.
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    const Value& data() const { return data_; }
    virtual void setData(const Value& data) { data_ = data; }
    /// Offers a new width.
    virtual void setOriginWidth(int) {}
    /// Shows the current record again.
    virtual void update() {}

    void destroy() override {}

private:
    Value data_;
    int index_ = 0;
};

class IInteractiveItemRenderer : public ITextItemRenderer {
public:
    /// Cancels whatever the renderer is loading.
    virtual void stopLoad() {}
    /// The pressed and the normal look.
    virtual void down() {}
    virtual void up() {}
    /// A value that the renderer stands for.
    virtual QString result() const { return {}; }
};

/// What a list knows about a renderer that it is about to build.
struct RendererArguments {
    QString bgSource;
    double width = 0;
    double height = 0;
    Ptr<UIFontOptions> fontOptions;
    Ptr<UIOffset> offset;
};

using RendererClass = std::function<Ptr<IInteractiveItemRenderer>(const RendererArguments&)>;

/// Names a renderer class, as in `list->setItemRenderer(rendererClass<CountryItemRenderer>)`. Its
/// constructor takes all five arguments, the width and the height, or nothing.
template <class T>
Ptr<T> rendererClass([[maybe_unused]] const RendererArguments& with) {
    if constexpr (std::is_constructible_v<T, QString, double, double, Ptr<UIFontOptions>, Ptr<UIOffset>>)
        return make<T>(with.bgSource, with.width, with.height, with.fontOptions, with.offset);
    else if constexpr (std::is_constructible_v<T, double, double>)
        return make<T>(with.width, with.height);
    else
        return make<T>();
}

class IContainer {};

class ISimpleList : public IContainer, public IDestroyable, public IDisplayable {
public:
    /// The step from one column, and from one row, to the next.
    virtual int itemWidth() const = 0;
    virtual int itemHeight() const = 0;
    virtual int length() const = 0;
    /// Replaces the renderers with one for each record.
    virtual void setItems(const QList<Value>& records) = 0;
    virtual const RendererClass& itemRenderer() const = 0;
    /// The extent of the whole content along the direction in which it scrolls; 0 for the other one.
    virtual double originalHeight() const = 0;
    virtual double originalWidth() const = 0;
    virtual int cols() const = 0;
    virtual int rows() const = 0;
    virtual int gap() const = 0;
    /// Null when there is none at `index`.
    virtual Ptr<IInteractiveItemRenderer> getItem(int index) const = 0;
    virtual void addItem(const Ptr<ITextItemRenderer>& renderer, const Value& record) = 0;
    virtual void removeItem(int) {}
    /// From a pane that shows one part of the list at a time: what it shows and may bring into view next,
    /// in the list's coordinates. A list may then keep renderers only there; by default it keeps them all.
    virtual void keepOnly(const QRectF& /*area*/) {}
};

class IList : public ISimpleList {
public:
    virtual Ptr<Node> selectedItem() const = 0;
    virtual int selectedIndex() const = 0;
    /// Let a pane press and release a row on the list's behalf. The row may be null.
    virtual void onDown(const Ptr<IInteractiveItemRenderer>&) {}
    virtual void onUP(const Ptr<IInteractiveItemRenderer>&) {}
};

}  // namespace ui
