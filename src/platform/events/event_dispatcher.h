// A source of events, with capture, bubbling and priorities.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/base/callback.h"
#include "platform/events/event.h"

namespace platform {

struct ListenOptions {
    /// Hear events on their way down to a descendant, instead of at their target and on their way up.
    bool capture = false;
    /// Higher runs first; equal priorities run in the order of registration.
    int priority = 0;
    /// Stop listening just before the first call.
    bool once = false;
};

/// Every listener names an owner. It is never called once the owner is gone, and the owner is held for the
/// length of the call, so a handler may freely drop the object it belongs to.
///
/// A dispatch fixes its path first and holds those nodes. A listener removed during a dispatch is not
/// called; one added to the current node waits for the next event.
class EventDispatcher : public Object {
public:
    /// Listens with a member function that takes nothing or a reference to the event's class. The same
    /// function of the same owner is added only once for each type and phase.
    template <class O, class C, class... E>
    void on(std::string_view type, O* owner, void (C::*handler)(E...), ListenOptions options = {}) {
        const auto call = [owner, handler]([[maybe_unused]] Event& event) {
            (owner->*handler)(dynamic_cast<E>(event)...);
        };
        add(type, {owner, call}, idOf(handler), options);
    }

    /// Listens with a function that takes nothing or an `Event&`.
    template <class Function>
    requires(!std::is_member_function_pointer_v<Function>) void on(std::string_view type, Owner owner,
                                                                   Function function,
                                                                   ListenOptions options = {}) {
        add(type, {std::move(owner), std::move(function)}, std::nullopt, options);
    }

    /// Removes one member function, from the phase that `options` names.
    template <class O, class C, class... E>
    void off(std::string_view type, O* owner, void (C::*handler)(E...), ListenOptions options = {}) {
        remove(type, owner, idOf(handler), options.capture);
    }
    /// Removes all of an owner's listeners for one type, or for every type.
    void off(std::string_view type, const Owner& owner);
    void off(const Owner& owner);

    bool hasListener(std::string_view type) const;

    void dispatch(Event& event);
    void dispatch(Event&& event) { dispatch(event); }
    /// Dispatches a plain event that does not bubble.
    void dispatch(std::string_view type) { dispatch(Event(type)); }

protected:
    /// The next dispatcher on an event's way up.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    /// Whether capture listeners also hear the events that target this very dispatcher.
    virtual bool capturesOwnEvents() const { return false; }

private:
    using HandlerId = std::array<std::byte, 2 * sizeof(void*)>;
    struct Listener;

    template <class Method>
    static HandlerId idOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(HandlerId));
        HandlerId id{};
        std::memcpy(id.data(), &method, sizeof(Method));
        return id;
    }

    void add(std::string_view type, Callback<Event&> callback, std::optional<HandlerId> id,
             ListenOptions options);
    void remove(std::string_view type, const Owner& owner, const HandlerId& id, bool capture);
    void removeWhere(const std::function<bool(const Listener&)>& matches);
    void notify(Event& event, bool capture);

    std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace platform
