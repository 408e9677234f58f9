// The base of everything that can own a listener, a timer or a reply, and the one way to create it.
#pragma once

#include <memory>
#include <utility>

#include <QString>

namespace platform {

template <class T>
using Ptr = std::shared_ptr<T>;
template <class T>
using Weak = std::weak_ptr<T>;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// The name of the most derived class, without its namespace.
    virtual QString className() const;

protected:
    /// The build step. `make` runs it right after the constructor, when virtual calls reach the most
    /// derived class and the object can be named as an owner. Constructors only store their arguments.
    virtual void init() {}

private:
    template <class T, class... Args>
    friend Ptr<T> make(Args&&... args);
};

template <class T, class... Args>
Ptr<T> make(Args&&... args) {
    // Not make_shared: there, every weak pointer would keep the object's whole memory allocated.
    Ptr<T> object(new T(std::forward<Args>(args)...));
    static_cast<Object&>(*object).init();
    return object;
}

/// A shared pointer to an object that `make` created; null for null.
template <class T>
Ptr<T> share(T* object) {
    return object ? Ptr<T>(object->shared_from_this(), object) : nullptr;
}

/// The object as a `T`, or null when it is none.
template <class T, class From>
Ptr<T> as(const Ptr<From>& object) {
    return std::dynamic_pointer_cast<T>(object);
}

}  // namespace platform
