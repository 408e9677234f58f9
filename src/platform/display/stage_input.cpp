// The stage's half that turns raw pointer and key input into events.

#include <algorithm>

#include <QTextBoundaryFinder>

#include "platform/display/stage.h"
#include "platform/display/text_input.h"

namespace platform {
namespace {

constexpr Millis MULTI_CLICK_TIME = 400ms;
constexpr double MULTI_CLICK_DISTANCE = 6;

TextInput* inputOf(const Ptr<Node>& node) {
    return node ? node->textInput() : nullptr;
}

// The nearest cursor on the way up to the root wins. The beam applies only when the node itself
// has a text input, and then beats its own cursor; an ancestor's text input does not count.
Cursor cursorOver(Node& node) {
    for (const Node* step = &node; step; step = step->parent()) {
        if (step == &node && node.textInput())
            return Cursor::Beam;
        if (step->cursor() != Cursor::Inherit)
            return step->cursor();
    }
    return Cursor::Arrow;
}

// Walks depth first, a parent before its children, which is the order Tab uses among equal
// indices. An invisible container hides its whole branch, and a stop that is itself a container is
// still searched.
void collectTabStops(const Container& container, std::vector<Ptr<Node>>& stops) {
    for (const auto& child : container.children()) {
        if (!child->visible())
            continue;
        if (child->tabIndex() || (child->textInput() && child->textInput()->isEditable()))
            stops.push_back(child);
        if (const auto branch = as<Container>(child))
            collectTabStops(*branch, stops);
    }
}

}  // namespace

void Stage::followPointer(QPointF point) {
    pointer_ = point;
    if (const auto node = drag_.node.lock()) {
        // The position is worked out in the parent's coordinates. With the pointer at x = 50 there
        // and a grip of -10 the node goes to 40; limits from 0 to 30 would hold it at 30.
        QPointF place = node->parent()->pointerPosition() + drag_.grip;
        if (drag_.limits) {
            // `std::clamp` needs its lower bound first, which a rectangle of negative width or
            // height would not give.
            const QRectF limits = drag_.limits->normalized();
            place = {std::clamp(place.x(), limits.left(), limits.right()),
                     std::clamp(place.y(), limits.top(), limits.bottom())};
        }
        node->setPosition(place.x(), place.y());
    }
    // The hit test comes after the drag has moved its node, so hovering goes by the new layout.
    hover(nodeAt(point));
}

void Stage::hover(const Ptr<Node>& node) {
    // `hovered_` holds the new node before either event goes out, so a listener that causes
    // another hover compares against the current state. A former node that is gone gets no OUT.
    if (const auto former = std::exchange(hovered_, node).lock(); former != node) {
        if (former)
            former->dispatch(PointerEvent(PointerEvent::OUT, pointer_));
        if (node)
            node->dispatch(PointerEvent(PointerEvent::OVER, pointer_));
    }
    updateCursor();
}

void Stage::forceCursor(Cursor cursor) {
    forcedCursor_ = cursor;
    updateCursor();
}

void Stage::updateCursor() {
    const auto node = hovered_.lock();
    if (host_)
        host_->showCursor(forcedCursor_ != Cursor::Inherit ? forcedCursor_
                                                           : cursorOver(node ? *node : *this));
}

void Stage::movePointer(QPointF point) {
    followPointer(point);
    const auto pressed = press_.target.lock();
    // A selection drag goes to the node that was pressed, even when the pointer has left it, but
    // ends once that node loses the focus.
    if (press_.held && inputOf(pressed) && pressed == focus())
        pressed->textInput()->dragTo(pressed->fromStage(point));
    // Looked up afresh, because listeners for OUT and OVER may have changed the tree.
    nodeAt(point)->dispatch(PointerEvent(PointerEvent::MOVE, point));
}

void Stage::pressPointer(QPointF point, Qt::KeyboardModifiers modifiers) {
    followPointer(point);
    const Ptr<Node> target = nodeAt(point);
    // Each press is measured against the one before it, not the first of the row. A press 300 ms
    // later, 3 across and 2 down, is 5 away and raises the count from 1 to 2; 4 across and 3 down
    // is 7 away and starts again at 1.
    const bool repeated = target == press_.target.lock() && Clock::now() - press_.time <= MULTI_CLICK_TIME &&
                          (point - press_.point).manhattanLength() <= MULTI_CLICK_DISTANCE;
    press_ = {target, point, Clock::now(), repeated ? press_.clicks + 1 : 1, true};

    // A press on a node without text input clears the focus. Focus listeners run inside this call
    // and may move it elsewhere, so the next step checks that the target really has it.
    setFocus(target->textInput() ? target : nullptr);
    if (TextInput* input = target->textInput(); input && target == focus()) {
        input->pressAt(target->fromStage(point), press_.clicks, modifiers.testFlag(Qt::ShiftModifier));
        textInputChanged();
        if (input->isEditable())
            requestKeyboard();
    }
    target->dispatch(PointerEvent(PointerEvent::DOWN, point));
}

void Stage::releasePointer(QPointF point) {
    followPointer(point);
    const Ptr<Node> target = nodeAt(point);
    // Clearing `held` in the same step means a second release without a press in between is no
    // click. Press and release must also hit the same node.
    const bool isClick = std::exchange(press_.held, false) && target == press_.target.lock();
    target->dispatch(PointerEvent(PointerEvent::UP, point));
    // A listener for UP may have taken the target off the stage; it then gets no click.
    if (isClick && target->stage() == this)
        target->dispatch(PointerEvent(PointerEvent::CLICK, point));
}

void Stage::leavePointer() {
    hover(nullptr);
}

void Stage::setFocus(Ptr<Node> node) {
    if (node && node->stage() != this)
        node.reset();
    const Ptr<Node> former = focus();
    if (node == former)
        return;

    setFocusRing(nullptr);
    // The focus is empty while the former node is told. A listener that calls `setFocus` therefore
    // starts from no focus, and its choice stands, because the check below finds the focus taken.
    focus_.reset();
    if (TextInput* input = inputOf(former))
        input->setFocused(false);
    if (former)
        former->dispatch(Event(FocusEvent::OUT, true));

    // A listener may have given the focus to another node, or taken this one away.
    if (node && !focus() && node->stage() == this) {
        focus_ = lastFocus_ = node;
        if (TextInput* input = node->textInput())
            input->setFocused(true);
        node->dispatch(Event(FocusEvent::IN, true));
    }
    textInputChanged(true);
}

void Stage::setFocusRing(Ptr<Node> node) {
    // Both nodes are repainted, the old one to erase its ring and the new one to show it.
    for (const auto& changed : {std::exchange(ringed_, node).lock(), node}) {
        if (changed)
            changed->repaint();
    }
}

void Stage::requestKeyboard() {
    if (host_)
        host_->showKeyboard();
}

void Stage::textInputChanged(bool focusMoved) {
    if (host_)
        host_->textInputChanged(focusMoved);
}

void Stage::pressKey(const KeyStroke& stroke) {
    const Ptr<Node> target = focus() ? focus() : share<Node>(this);
    KeyEvent event(stroke);
    target->dispatch(event);

    // Tab moves on whatever the listeners did with the focus, so it is tested before the
    // comparison below.
    if (stroke.key == Qt::Key_Tab || stroke.key == Qt::Key_Backtab) {
        tabToNext(stroke.key == Qt::Key_Backtab || stroke.modifiers.testFlag(Qt::ShiftModifier));
    } else if (target != focus()) {
        // Either a listener moved the focus, and the new holder must not receive a key meant for
        // the old one, or nothing had the focus and the stage itself was the target.
        return;
    } else if (TextInput* input = target->textInput()) {
        input->handleKey(stroke);
        textInputChanged();
    } else if (event.isEnter() || stroke.key == Qt::Key_Space) {
        setFocusRing(nullptr);
        const QPointF center = target->stageBounds().center();
        // Enter and Space click what lies at the node's centre, which may be a descendant. If
        // something outside the node covers that point, there is no click.
        if (const auto hit = nodeAt(center); hit->isInside(*target))
            hit->dispatch(PointerEvent(PointerEvent::CLICK, center));
    }
}

void Stage::typeText(const QString& text) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    // A boundary search at the end returns -1, which ends the loop, at once for empty text. For
    // "ab" the boundaries are 1 and 2, giving two presses with key codes A and B; a letter with a
    // combining mark stays one press.
    for (qsizetype start = 0, end = 0; (end = characters.toNextBoundary()) > 0; start = end)
        pressKey({text[start].toUpper().unicode(), text.mid(start, end - start), {}});
}

void Stage::compose(const QInputMethodEvent& event) {
    const Ptr<Node> target = focus();
    if (TextInput* input = inputOf(target)) {
        input->compose(event);
        textInputChanged();
    }
}

void Stage::tabToNext(bool backwards) {
    std::vector<Ptr<Node>> stops;
    collectTabStops(*this, stops);
    // What the pointer cannot reach, such as a field under a dialog's shade, Tab must not reach either.
    std::erase_if(stops, [&](const auto& stop) { return !reaches(*stop); });
    if (stops.empty())
        return;
    // Nodes without an index come last, and the stable sort keeps tree order among equals: indices
    // none, 2, 1 become 1, 2, none.
    std::ranges::stable_sort(stops, {}, [](const auto& stop) {
        return stop->tabIndex().value_or(std::numeric_limits<int>::max());
    });
    if (backwards)
        std::ranges::reverse(stops);

    const auto current = std::ranges::find(stops, focus());
    // With three stops and the focus on the first, the distance to the end is 3 and the second is
    // taken. On the last it is 1, and without a focused stop it is 0; both lead to the front.
    const Ptr<Node> next = stops.end() - current > 1 ? *(current + 1) : stops.front();
    setFocus(next);
    // A focus listener may have sent the focus elsewhere, and then neither selection nor ring
    // belongs on `next`.
    if (next != focus())
        return;
    if (TextInput* input = next->textInput())
        input->selectAll();
    else
        setFocusRing(next);
}

}  // namespace platform
