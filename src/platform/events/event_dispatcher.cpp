/*
 * Keeps listeners sorted by priority and carries events down from the root, to the target and back
 * up. `dispatch` collects the ancestors, then calls `notify` for each node and phase. `notify`
 * works on a copy of the matching listeners, while every removal goes through `removeWhere`, whose
 * `removed` flag reaches those copies. That lets handlers add, remove and dispatch freely during a
 * call.
 */
#include "platform/events/event_dispatcher.h"

#include <algorithm>

#include <QVarLengthArray>

namespace platform {

struct EventDispatcher::Listener {
    std::string type;
    Callback<Event&> callback;
    std::optional<HandlerId> id;
    ListenOptions options;
    bool removed = false;

    bool is(std::string_view otherType, const Owner& owner, const HandlerId& otherId, bool capture) const {
        return id == otherId && options.capture == capture && type == otherType && callback.owner() == owner;
    }
};

void EventDispatcher::add(std::string_view type, Callback<Event&> callback, std::optional<HandlerId> id,
                          ListenOptions options) {
    // Long-lived sources such as the stage would otherwise collect the listeners of every past screen.
    removeWhere([](const Listener& listener) { return !listener.callback; });

    // Reads `*id` without a check, so it may run only after `id` is known to be set. Listeners
    // without an id are thus never treated as duplicates.
    const auto isTwin = [&](const auto& other) {
        return other->is(type, callback.owner(), *id, options.capture);
    };
    if (id && std::ranges::any_of(listeners_, isTwin))
        return;

    // Inserts before the first lower priority: with 5, 3, 0 in the list, a new 3 goes between 3
    // and 0, behind its equal.
    const auto place = std::ranges::find_if(
        listeners_, [&](const auto& other) { return other->options.priority < options.priority; });
    listeners_.insert(
        place, std::make_shared<Listener>(Listener{std::string(type), std::move(callback), id, options}));
}

void EventDispatcher::remove(std::string_view type, const Owner& owner, const HandlerId& id, bool capture) {
    removeWhere([&](const Listener& listener) { return listener.is(type, owner, id, capture); });
}

void EventDispatcher::off(std::string_view type, const Owner& owner) {
    removeWhere([&](const Listener& listener) {
        return listener.type == type && listener.callback.owner() == owner;
    });
}

void EventDispatcher::off(const Owner& owner) {
    removeWhere([&](const Listener& listener) { return listener.callback.owner() == owner; });
}

void EventDispatcher::removeWhere(const std::function<bool(const Listener&)>& matches) {
    // What a listener captured is released only when the list is whole again: a destructor may come back
    // here.
    std::vector<std::shared_ptr<Listener>> dropped;
    for (const auto& listener : listeners_) {
        if (matches(*listener)) {
            // A `notify` further up the call stack may hold this listener in its copy; the flag
            // keeps it from being called there.
            listener->removed = true;
            dropped.push_back(listener);
        }
    }
    std::erase_if(listeners_, [](const auto& listener) { return listener->removed; });
}

bool EventDispatcher::hasListener(std::string_view type) const {
    // A listener whose callback has lost its owner may still be in the list, but does not count.
    return std::ranges::any_of(
        listeners_, [&](const auto& listener) { return listener->type == type && listener->callback; });
}

void EventDispatcher::dispatch(Event& event) {
    // A class-wide dispatcher lives in no shared pointer and needs no holding.
    const Ptr<Object> self = weak_from_this().lock();
    QVarLengthArray<Ptr<EventDispatcher>, 16> ancestors;
    // Collected from the nearest ancestor to the root, so the capture phase walks the list
    // backwards and bubbling walks it forwards.
    for (EventDispatcher* parent = eventParent(); parent; parent = parent->eventParent())
        ancestors.append(share(parent));

    event.target_ = this;
    // Cleared so that an event stopped in an earlier dispatch can be sent again.
    event.stopped_ = event.stoppedImmediately_ = false;

    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor)
        (*ancestor)->notify(event, true);
    if (capturesOwnEvents())
        notify(event, true);
    notify(event, false);
    if (event.bubbles()) {
        for (const auto& ancestor : ancestors)
            ancestor->notify(event, false);
    }
}

void EventDispatcher::notify(Event& event, bool capture) {
    if (event.stopped_)
        return;
    // Callbacks may change `listeners_`, which would invalidate an iteration over it. The shared
    // pointers also keep a listener alive when it is removed during its own call.
    QVarLengthArray<std::shared_ptr<Listener>, 8> due;
    for (const auto& listener : listeners_) {
        if (listener->options.capture == capture && listener->type == event.type())
            due.append(listener);
    }
    for (const auto& listener : due) {
        if (listener->removed || event.stoppedImmediately_)
            continue;
        // Removed before the call, so that a handler dispatching the same type again does not run
        // itself twice.
        if (listener->options.once)
            removeWhere([&](const Listener& other) { return &other == listener.get(); });
        event.currentTarget_ = this;
        listener->callback(event);
    }
}

}  // namespace platform
