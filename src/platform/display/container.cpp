/*
 * Keeps the list of children together with each child's parent, stage and presence, and announces
 * changes to listeners, who may alter the tree in the middle of an operation. A whole branch
 * therefore gets its new state before any of its nodes is told, and the state is read again after
 * events. For drawing and hit testing, children are grouped into bands whose reach is worked out
 * on demand and dropped when the order changes.
 */
#include "platform/display/container.h"

#include <algorithm>

#include "platform/display/stage.h"

namespace platform {

// Children may outlive the container through other owners, so their raw pointers to it and to the
// stage are cleared; no event is sent.
Container::~Container() {
    for (const auto& child : children_) {
        child->parent_ = nullptr;
        if (child->stage_)
            setBranchStage(*child, nullptr, false);
    }
}

int Container::indexOf(const Ptr<Node>& child) const {
    return hasChild(child) ? static_cast<int>(std::ranges::find(children_, child) - children_.begin()) : -1;
}

Ptr<Node> Container::childByName(const QString& name) const {
    // Among children of the same name, the lowest in the order wins.
    const auto found = std::ranges::find(children_, name, &Node::name);
    return found == children_.end() ? nullptr : *found;
}

Ptr<Node> Container::findPart(const QString& path) const {
    // "progress.bg" finds "progress" here, then asks it for "bg"; a holder that is missing or no
    // container gives null.
    const Ptr<Node> child = childByName(path.section('.', 0, 0));
    if (!path.contains('.'))
        return child;
    const auto holder = as<Container>(child);
    return holder ? holder->findPart(path.section('.', 1)) : nullptr;
}

void Container::addChild(Ptr<Node> child) {
    addChildAt(std::move(child), std::numeric_limits<int>::max());
}

void Container::addChildAt(Ptr<Node> child, int index) {
    if (!child || isInside(*child))
        throw std::logic_error("A child must exist and cannot be its own ancestor");
    // Keeps the container alive should a listener drop its last other owner.
    const auto self = share(this);
    // A listener to the removal may give the node to yet another parent, so this repeats until it
    // has none or this one.
    while (child->parent_ && child->parent_ != this)
        child->removeFromParent();

    const bool isNew = !child->parent_;
    // The index counts the list without the child: in a, b, c, moving a to 1 gives b, a, c.
    if (!isNew)
        std::erase(children_, child);
    children_.insert(children_.begin() + std::clamp(index, 0, childCount()), child);
    child->parent_ = this;
    orderChanged();
    if (isNew && stage_)
        setBranchStage(*child, stage_, present_);
    child->repaint();
    if (!isNew)
        return;

    child->dispatch(Event(Event::ADDED, true));
    // Asks the child, since a listener to ADDED may have taken it away again.
    if (child->stage_)
        announceBranch(child);
}

void Container::removeChild(Ptr<Node> child) {
    if (!hasChild(child))
        return;
    const auto self = share(this);

    // Listeners may remove or move the node themselves, so each step asks again whose child it is.
    if (!std::exchange(child->leavingParent_, true))
        child->dispatch(Event(Event::REMOVED, true));
    // The stage pointer stays set while the branch is told that it leaves, so listeners can still
    // reach the stage; it is cleared only after the child is detached.
    if (hasChild(child) && stage_) {
        setBranchStage(*child, stage_, false);
        announceBranch(child);
    }
    if (!hasChild(child))
        return;

    child->repaint();
    children_.erase(std::ranges::find(children_, child));
    child->parent_ = nullptr;
    child->leavingParent_ = false;
    orderChanged();
    if (stage_) {
        setBranchStage(*child, nullptr, false);
        stage_->forgetAbsent();
    }
}

void Container::removeChildren() {
    const auto self = share(this);
    // Works on a copy, top child first; new children that listeners add meanwhile stay.
    for (const auto& child : std::vector(children_.rbegin(), children_.rend()))
        removeChild(child);
}

void Container::setBranchStage(Node& node, Stage* stage, bool present) {
    node.stage_ = stage;
    node.present_ = present;
    if (const auto* container = dynamic_cast<Container*>(&node)) {
        for (const auto& child : container->children_)
            setBranchStage(*child, stage, present);
    }
}

// Tells each node the state that it is in now, so that joining and leaving always alternate, whatever the
// listeners do to the tree meanwhile.
void Container::announceBranch(const Ptr<Node>& node) {
    if (node->announced_ != node->present_) {
        const bool present = node->announced_ = node->present_;
        node->stagePresenceChanged(present);
        node->dispatch(present ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    }
    if (const auto container = as<Container>(node)) {
        // Copied because listeners may change the list during the loop.
        for (const auto& child : std::vector(container->children_))
            announceBranch(child);
    }
}

QRectF Container::contentBounds() const {
    QRectF all = Shape::contentBounds();
    // A child's bounds are in its own coordinates, so they are mapped into the container's.
    for (const auto& child : children_)
        all |= child->transform().mapRect(child->bounds());
    return all;
}

QRectF Container::contentReach() const {
    QRectF all = Shape::contentBounds();
    for (size_t band = 0, count = countBands(); band < count; ++band)
        all |= bandReach(band);
    return all;
}

std::vector<Ptr<Node>> Container::childrenTouching(const QRectF& area) const {
    std::vector<Ptr<Node>> touching;
    for (size_t band = 0, count = countBands(); band < count; ++band) {
        if (!bandReach(band).intersects(area))
            continue;
        for (size_t slot = band * BAND_SIZE; slot < std::min((band + 1) * BAND_SIZE, children_.size());
             ++slot) {
            const Ptr<Node>& child = children_[slot];
            if (child->visible_ && !child->isMask() && child->reach().intersects(area))
                touching.push_back(child);
        }
    }
    return touching;
}

size_t Container::countBands() const {
    // Slots are numbered only here, together with the bands, so they hold only while `bands_` is
    // filled. 70 children make two bands, slots 0 to 63 and 64 to 69; no children make none.
    if (bands_.empty()) {
        for (size_t slot = 0; slot < children_.size(); ++slot)
            children_[slot]->slot_ = slot;
        bands_.resize((children_.size() + BAND_SIZE - 1) / BAND_SIZE);
    }
    return bands_.size();
}

QRectF Container::bandReach(size_t band) const {
    if (!bands_[band]) {
        QRectF all;
        for (size_t slot = band * BAND_SIZE; slot < std::min((band + 1) * BAND_SIZE, children_.size());
             ++slot)
            all |= children_[slot]->reach();
        bands_[band] = all;
    }
    return *bands_[band];
}

void Container::forgetBandOf(const Node& child) {
    // A child in slot 70 resets band 1 alone. Without bands, its slot may be stale and there is
    // nothing to forget.
    if (!bands_.empty())
        bands_[child.slot_ / BAND_SIZE].reset();
}

void Container::orderChanged() {
    bands_.clear();
    forgetReach();
}

}  // namespace platform
