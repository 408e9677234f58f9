// A function tied to the lifetime of an owner: the form in which anything is called back later.
#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "platform/base/object.h"

namespace platform {

/// Names the object on whose behalf something is called, and holds it weakly.
class Owner {
public:
    Owner() = default;
    Owner(Object* object) : object_(object->weak_from_this()) {
        if (object_.expired())
            throw std::logic_error("An owner must come from make<>() and subscribe in init() or later");
    }
    template <std::derived_from<Object> T>
    Owner(const Ptr<T>& object) : object_(object) {}

    /// The owner of class-wide work, which lasts as long as the program.
    static Owner process() {
        static const Ptr<Object> forever = make<Object>();
        return forever;
    }

    Ptr<Object> lock() const { return object_.lock(); }
    bool isGone() const { return object_.expired(); }
    bool operator==(const Owner& other) const {
        return !object_.owner_before(other.object_) && !other.object_.owner_before(object_);
    }

private:
    Weak<Object> object_;
};

/// Written as `{this, &Screen::onReply}` or `{this, [this](bool ok) { ... }}`. The function may take all
/// of the arguments or none.
///
/// Calling does nothing when the callback is empty or its owner is gone. Otherwise both the owner and the
/// function stay alive until the call returns, even if the call drops the owner or overwrites the callback.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <std::derived_from<Object> O, class Method>
    requires std::is_member_function_pointer_v<Method> Callback(O* owner, Method method)
        : Callback(Owner(owner), std::bind_front(method, owner)) {}

    template <class Function>
    requires std::is_invocable_v<Function&, Args...> || std::is_invocable_v<Function&> Callback(
        Owner owner, Function function)
        : owner_(std::move(owner)) {
        function_ = std::make_shared<std::function<void(Args...)>>(
            [function = std::move(function)]([[maybe_unused]] Args... args) mutable {
                if constexpr (std::is_invocable_v<Function&, Args...>)
                    function(std::forward<Args>(args)...);
                else
                    function();
            });
    }

    /// Whether a call would reach anybody.
    explicit operator bool() const { return function_ && !owner_.isGone(); }
    const Owner& owner() const { return owner_; }

    void operator()(Args... args) const {
        const Ptr<Object> owner = owner_.lock();
        const auto function = function_;
        if (owner && function)
            (*function)(std::forward<Args>(args)...);
    }

private:
    Owner owner_;
    std::shared_ptr<std::function<void(Args...)>> function_;
};

}  // namespace platform
