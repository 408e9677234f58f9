// Adds and removes pointer listeners, passing over dispatchers that are missing.
#pragma once

#include "ui/utils/node_list.h"

namespace ui {

/// A handler is an owner and one of its member functions: `E::startListenClick(button, this, &View::save)`.
class E {
public:
    // No instance can be made, and nothing here records what was started: to remove a listener, a
    // caller hands in the dispatcher, owner and handler again.
    E() = delete;

    using Dispatcher = Ptr<EventDispatcher>;

    // `O` and `Handler` are deduced from the call. Without further arguments the listener goes to
    // `on` with capture off and priority 0.
    template <class O, class Handler>
    static void startListenClick(const Dispatcher& dispatcher, O* owner, Handler handler,
                                 bool captureMode = false, int priority = 0) {
        // A null dispatcher ends in silence: nothing is registered, and the void result does not
        // tell the caller.
        if (dispatcher)
            dispatcher->on(PointerEvent::CLICK, owner, handler, {captureMode, priority});
    }
    // Takes no priority, but does pass the capture flag on. A start with `captureMode` true
    // therefore needs true here too, since the default hands `off` a different flag.
    template <class O, class Handler>
    static void stopListenClick(const Dispatcher& dispatcher, O* owner, Handler handler,
                                bool captureMode = false) {
        if (dispatcher)
            dispatcher->off(PointerEvent::CLICK, owner, handler, {captureMode});
    }

    template <class O, class Handler>
    static void startGroupListenClick(const NodeList& list, O* owner, Handler handler,
                                      bool captureMode = false, int priority = 0) {
        // The first parameter of `startListenClick` is no template type, so each `Ptr<Node>`
        // converts to a `Dispatcher` by itself. Null entries are skipped by the check in there,
        // and an empty list does nothing.
        for (const auto& node : list)
            startListenClick(node, owner, handler, captureMode, priority);
    }
    // The priority is accepted and ignored, so the argument list of a group start also fits the
    // stop.
    template <class O, class Handler>
    static void stopGroupListenClick(const NodeList& list, O* owner, Handler handler,
                                     bool captureMode = false, int /*priority*/ = 0) {
        for (const auto& node : list)
            stopListenClick(node, owner, handler, captureMode);
    }

    // Down, up and move work on single dispatchers only; the group forms exist for clicks alone.
    template <class O, class Handler>
    static void startListenDown(const Dispatcher& dispatcher, O* owner, Handler handler,
                                bool captureMode = false, int priority = 0) {
        if (dispatcher)
            dispatcher->on(PointerEvent::DOWN, owner, handler, {captureMode, priority});
    }
    template <class O, class Handler>
    static void stopListenDown(const Dispatcher& dispatcher, O* owner, Handler handler,
                               bool captureMode = false) {
        if (dispatcher)
            dispatcher->off(PointerEvent::DOWN, owner, handler, {captureMode});
    }

    template <class O, class Handler>
    static void startListenUp(const Dispatcher& dispatcher, O* owner, Handler handler,
                              bool captureMode = false, int priority = 0) {
        if (dispatcher)
            dispatcher->on(PointerEvent::UP, owner, handler, {captureMode, priority});
    }
    template <class O, class Handler>
    static void stopListenUp(const Dispatcher& dispatcher, O* owner, Handler handler,
                             bool captureMode = false) {
        if (dispatcher)
            dispatcher->off(PointerEvent::UP, owner, handler, {captureMode});
    }

    // Registers for moves only; a drag that also needs the press and the release has to start and
    // stop those listeners separately.
    template <class O, class Handler>
    static void startListenMove(const Dispatcher& dispatcher, O* owner, Handler handler,
                                bool captureMode = false, int priority = 0) {
        if (dispatcher)
            dispatcher->on(PointerEvent::MOVE, owner, handler, {captureMode, priority});
    }
    template <class O, class Handler>
    static void stopListenMove(const Dispatcher& dispatcher, O* owner, Handler handler,
                               bool captureMode = false) {
        if (dispatcher)
            dispatcher->off(PointerEvent::MOVE, owner, handler, {captureMode});
    }
};

}  // namespace ui
