// A node that owns other nodes and shows them above its own drawing, the last child on top.
#pragma once

#include <vector>

#include "platform/display/shape.h"

namespace platform {

class Container : public Shape {
public:
    Container() { setPointerEnabled(true); }
    ~Container() override;

    /// Copy the list before a loop that adds or removes children.
    const std::vector<Ptr<Node>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// -1 for a node that is no child.
    int indexOf(const Ptr<Node>& child) const;
    bool hasChild(const Ptr<Node>& child) const { return child && child->parent() == this; }
    Ptr<Node> childByName(const QString& name) const;

    /// The descendant at a path of names such as "progress.bg". A missing one is an error that names it.
    template <class T = Container>
    Ptr<T> part(const QString& path) const {
        if (auto found = as<T>(findPart(path)))
            return found;
        throw std::runtime_error((className() + " has no such part: " + path).toStdString());
    }

    /// Takes the node from its former parent. For a node that is a child already, these only change its
    /// place in the order, and send no event.
    void addChild(Ptr<Node> child);
    void addChildAt(Ptr<Node> child, int index);
    /// Makes a node, names it after the field that will hold it, and adds it.
    template <class T, class... Args>
    Ptr<T> add(const QString& name, Args&&... args) {
        auto child = make<T>(std::forward<Args>(args)...);
        child->setName(name);
        addChild(child);
        return child;
    }

    /// Does nothing for null or for a node that is no child.
    void removeChild(Ptr<Node> child);
    void removeChildren();

    /// When off, the container itself is the target of whatever hits its descendants.
    bool pointerChildren() const { return pointerChildren_; }
    void setPointerChildren(bool enabled) { pointerChildren_ = enabled; }

protected:
    QRectF contentBounds() const override;
    QRectF contentReach() const override;

private:
    friend class Node;
    friend class Renderer;
    friend class HitTest;
    friend class Stage;

    /// Children are grouped into bands with a common reach, so that a long list is skipped in large steps.
    static constexpr size_t BAND_SIZE = 64;

    Ptr<Node> findPart(const QString& path) const;
    /// The shown children that may touch `area`, from the bottom up.
    std::vector<Ptr<Node>> childrenTouching(const QRectF& area) const;
    size_t countBands() const;
    QRectF bandReach(size_t band) const;
    void forgetBandOf(const Node& child);
    void orderChanged();

    static void setBranchStage(Node& node, Stage* stage, bool present);
    static void announceBranch(const Ptr<Node>& node);

    std::vector<Ptr<Node>> children_;
    /// Empty after the order has changed.
    mutable std::vector<std::optional<QRectF>> bands_;
    bool pointerChildren_ = true;
};

}  // namespace platform
