// What a dispatcher hands to its listeners. Events with a payload derive from it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class EventDispatcher;

class Event {
public:
    static constexpr auto COMPLETE = "complete";
    static constexpr auto IO_ERROR = "ioError";
    static constexpr auto CHANGE = "change";
    /// Sent by a node that got or is losing a parent. Both bubble.
    static constexpr auto ADDED = "added";
    static constexpr auto REMOVED = "removed";
    /// Sent by each node of a branch that joined or is leaving the stage, parents before their children.
    static constexpr auto ADDED_TO_STAGE = "addedToStage";
    static constexpr auto REMOVED_FROM_STAGE = "removedFromStage";

    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false)
        : type_(type), bubbles_(bubbles), cancelable_(cancelable) {}
    /// A copy is a fresh event of the same kind, ready to be dispatched elsewhere.
    Event(const Event& other) : Event(other.type_, other.bubbles_, other.cancelable_) {}
    Event& operator=(const Event&) = delete;
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    /// Where the event was dispatched, and whose listener runs now. Both are held while the dispatch lasts.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    /// The target if it is a `T`, else null.
    template <class T>
    T* targetAs() const {
        return dynamic_cast<T*>(target_);
    }

    /// The remaining listeners of the current node still run; no further node sees the event.
    void stopPropagation() { stopped_ = true; }
    /// No further listener at all sees the event.
    void stopImmediately() { stopped_ = stoppedImmediately_ = true; }

private:
    friend class EventDispatcher;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool stopped_ = false;
    bool stoppedImmediately_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace platform
