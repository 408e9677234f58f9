// The root of the display tree. It paints the tree and turns raw input into events on its nodes.
#pragma once

#include <QImage>
#include <QRegion>

#include "platform/display/container.h"
#include "platform/time/clock.h"

class QInputMethodEvent;

namespace platform {

/// What the stage asks of the window that shows it.
class StageHost {
public:
    virtual ~StageHost() = default;

    virtual void repaint(const QRect& area) = 0;
    virtual void showCursor(Cursor) {}
    /// The focus has moved, or its caret or text may have.
    virtual void textInputChanged(bool /*focusMoved*/) {}
    virtual void showKeyboard() {}
};

/// Content is aligned to the top-left corner and never scaled. Capture listeners on the stage hear every
/// event of the tree, also those that hit no node.
class Stage final : public Container {
public:
    explicit Stage(QSize size);

    QSize size() const { return size_; }
    void setHost(StageHost* host) { host_ = host; }

    /// Paints `area`, skipping whatever lies outside it.
    void render(QPainter& painter, const QRegion& area);
    /// How often `render` has run.
    int paintCount() const { return paintCount_; }
    /// The whole stage as it looks now.
    QImage snapshot();

    /// The node that a press at this point would reach; the stage itself when there is none.
    Ptr<Node> nodeAt(QPointF point);
    /// Whether a press at the centre of `node` would reach it, so that nothing, such as a dialog's shade,
    /// lies over it.
    bool reaches(const Node& node);
    QPointF pointer() const { return pointer_; }
    /// Replaces the cursors of all nodes, until it is set back to `Cursor::Inherit`.
    void forceCursor(Cursor cursor);

    Ptr<Node> focus() const { return focus_.lock(); }
    /// The node that had the focus most recently, whether or not it has it still; null once that node has
    /// left the stage.
    Ptr<Node> lastFocus() const { return lastFocus_.lock(); }
    /// Null, or a node that is not on this stage, clears the focus.
    void setFocus(Ptr<Node> node);
    /// Asks for the on-screen keyboard, on devices that have one.
    void requestKeyboard();

    // Raw input, from the window or the driver.
    void movePointer(QPointF point);
    void pressPointer(QPointF point, Qt::KeyboardModifiers modifiers = {});
    void releasePointer(QPointF point);
    void leavePointer();
    void pressKey(const KeyStroke& stroke);
    /// One key press for each character.
    void typeText(const QString& text);
    void compose(const QInputMethodEvent& event);

private:
    friend class Node;
    friend class Container;

    struct Drag {
        Weak<Node> node;
        QPointF grip;
        std::optional<QRectF> limits;
    };
    struct Press {
        Weak<Node> target;
        QPointF point;
        Millis time{0};
        int clicks = 0;
        bool held = false;
    };

    void init() override;
    bool capturesOwnEvents() const override { return true; }

    void damage(const QRectF& area);
    void paintArea(QPainter& painter, const QRect& area);
    /// Lets go of the nodes that have left the stage.
    void forgetAbsent();

    void followPointer(QPointF point);
    void hover(const Ptr<Node>& node);
    void updateCursor();
    void tabToNext(bool backwards);
    void setFocusRing(Ptr<Node> node);
    void textInputChanged(bool focusMoved = false);

    QSize size_;
    StageHost* host_ = nullptr;
    int paintCount_ = 0;

    QPointF pointer_;
    Cursor forcedCursor_ = Cursor::Inherit;
    Weak<Node> hovered_;
    Weak<Node> focus_;
    Weak<Node> lastFocus_;
    /// The focus, when Tab brought it to a node that has no caret to show it.
    Weak<Node> ringed_;
    Press press_;
    Drag drag_;
};

}  // namespace platform
