// One element of the display tree: where it stands, how it is shown and whether the pointer can reach it.
#pragma once

#include <optional>

#include <QRectF>
#include <QTransform>

#include "platform/display/color.h"
#include "platform/display/input_events.h"
#include "platform/events/event_dispatcher.h"

class QPainter;

namespace platform {

class Container;
class Stage;
class TextInput;

enum class Cursor { Inherit, Arrow, Hand, Grab, Beam };

/// A halo behind a node. `blur` is its width in the parent's coordinates; `strength` makes it denser.
struct Glow {
    Rgb color = 0;
    double alpha = 1;
    double blur = 6;
    double strength = 2;

    bool operator==(const Glow&) const = default;
};

/// The setters ignore numbers that are not finite, so one bad division cannot poison a layout.
class Node : public EventDispatcher {
public:
    Node();
    ~Node() override;
    /// How many nodes exist.
    static int liveCount();

    const QString& name() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }

    Container* parent() const { return parent_; }
    /// Null off the stage. It is still set while the node hears that it is leaving.
    Stage* stage() const { return stage_; }
    void removeFromParent();
    /// Whether this is `other` or lies anywhere below it.
    bool isInside(const Node& other) const;

    double x() const { return x_; }
    double y() const { return y_; }
    QPointF position() const { return {x_, y_}; }
    void setX(double x) { setNumber(x_, x); }
    void setY(double y) { setNumber(y_, y); }
    void setPosition(double x, double y);

    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double scale) { setNumber(scaleX_, scale); }
    virtual void setScaleY(double scale) { setNumber(scaleY_, scale); }
    void setScale(double scale);
    /// Degrees, clockwise about the node's origin.
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { setNumber(rotation_, degrees); }

    /// The size in the parent's coordinates. Writing it stretches the node, by default through its scale.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setSize(double width, double height);

    /// The scroll rectangle if there is one, else all content, hidden children included; own coordinates.
    QRectF bounds() const { return scrollRect_ ? *scrollRect_ : contentBounds(); }
    QRectF stageBounds() const { return stageTransform().mapRect(bounds()); }
    /// From the node's own coordinates to its parent's, and to those of the root of its tree.
    QTransform transform() const;
    QTransform stageTransform() const;
    QPointF fromStage(QPointF point) const { return stageTransform().inverted().map(point); }

    double alpha() const { return alpha_; }
    void setAlpha(double alpha) { setNumber(alpha_, alpha); }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { setProperty(visible_, visible); }

    /// Shows only this part of the content, with its top-left corner at the node's position.
    const std::optional<QRectF>& scrollRect() const { return scrollRect_; }
    void setScrollRect(const std::optional<QRectF>& rect);

    /// Shows and hits only what the mask's shape covers, however transparent its fill. The mask itself is
    /// not shown. It is held, serves one node, and counts as a sibling while it has no parent.
    const Ptr<Node>& mask() const { return mask_; }
    void setMask(Ptr<Node> mask);
    bool isMask() const { return masked_ != nullptr; }

    const std::optional<Glow>& glow() const { return glow_; }
    void setGlow(const std::optional<Glow>& glow) { setProperty(glow_, glow); }

    /// A node that takes no pointer events leaves its area to the siblings below it, and then to its parent.
    bool pointerEnabled() const { return pointerEnabled_; }
    void setPointerEnabled(bool enabled) { pointerEnabled_ = enabled; }
    Cursor cursor() const { return cursor_; }
    void setCursor(Cursor cursor) { cursor_ = cursor; }
    /// Where the pointer is, in the node's own coordinates.
    QPointF pointerPosition() const;

    /// Makes the node follow the pointer, its position kept inside `limits` (the parent's coordinates).
    void startDrag(const std::optional<QRectF>& limits = std::nullopt);
    void stopDrag();

    /// Tab visits editable texts and the nodes that have an index, lower indexes first; Enter or the space
    /// bar then clicks such a node.
    std::optional<int> tabIndex() const { return tabIndex_; }
    void setTabIndex(std::optional<int> index) { tabIndex_ = index; }
    /// Set while the node's text can be selected or edited.
    virtual TextInput* textInput() { return nullptr; }

protected:
    /// What the node shows, in its own coordinates.
    virtual QRectF contentBounds() const { return {}; }
    /// A rectangle that surely holds all that the node paints or hits. It decides what is skipped and what
    /// is repainted, so it may be generous but must be cheap.
    virtual QRectF contentReach() const { return contentBounds(); }
    virtual bool hitsContent(QPointF point) const { return contentBounds().contains(point); }

    /// Paints the node's own content; the painter is in the node's coordinates and must be left as it was.
    virtual void paint(QPainter&) const {}
    /// The same for a node that serves as a mask.
    virtual void paintSilhouette(QPainter& painter) const { paint(painter); }
    /// Called when the node is really about to be seen: the moment for work that hidden nodes should not
    /// pay for. It may change the node and its children, but nothing above them.
    virtual void aboutToPaint() {}
    /// Called when the node has joined or is leaving the stage, before the listeners.
    virtual void stagePresenceChanged(bool) {}

    /// Wraps every change of what the node shows, so that its old and its new area are repainted.
    template <class Change>
    void change(Change&& apply) {
        repaint();
        apply();
        forgetReach();
        repaint();
    }
    /// Asks for the node's area to be painted again.
    void repaint() const;

    template <class T>
    void setProperty(T& field, const T& value) {
        if (!(field == value))
            change([&] { field = value; });
    }

    EventDispatcher* eventParent() const override;

private:
    friend class Container;
    friend class Renderer;
    friend class HitTest;
    friend class Stage;

    void setNumber(double& field, double value);
    /// `contentReach` as the parent sees it; remembered until the node or a descendant changes.
    QRectF reach() const;
    QRectF reachInParent(QRectF area) const;
    void forgetReach();
    /// From the mask's coordinates to this node's.
    QTransform maskTransform() const;

    QString name_;
    // Pointers upward and sideways own nothing; the other side clears them before it goes.
    Container* parent_ = nullptr;
    Stage* stage_ = nullptr;
    Node* masked_ = nullptr;
    Ptr<Node> mask_;

    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    std::optional<QRectF> scrollRect_;
    std::optional<Glow> glow_;
    mutable std::optional<QRectF> reach_;

    std::optional<int> tabIndex_;
    Cursor cursor_ = Cursor::Inherit;
    bool visible_ = true;
    bool pointerEnabled_ = true;

    /// The node's place among its siblings, as of the parent's last count.
    size_t slot_ = 0;
    /// Whether the node is on the stage to stay, and what its listeners were last told about that.
    bool present_ = false;
    bool announced_ = false;
    bool leavingParent_ = false;
};

}  // namespace platform
