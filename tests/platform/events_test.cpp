#include "support/stage_test.h"

namespace platform {
namespace {

using testing::ElementsAre;

class Events : public support::StageTest {
protected:
    /// A listener that writes `mark` into the trace.
    auto note(const char* mark) {
        return [this, mark] { trace.append(mark); };
    }

    Ptr<Container> parent = stage->add<Container>("parent");
    Ptr<Container> child = parent->add<Container>("child");
    QStringList trace;
};

struct Counter : Object {
    void count() { ++calls; }
    int calls = 0;
};

TEST_F(Events, TravelDownThenUpInOrderOfPriority) {
    stage->on("x", owner, note("stage up"));
    parent->on("x", owner, note("parent up"));
    child->on("x", owner, note("child capture"), {.capture = true});
    child->on("x", owner, note("first"));
    child->on("x", owner, note("second"));
    child->on("x", owner, note("urgent"), {.priority = 1});
    parent->on("x", owner, note("parent down"), {.capture = true});
    stage->on("x", owner, note("stage down"), {.capture = true});

    child->dispatch(Event("x", true));
    EXPECT_THAT(trace, ElementsAre("stage down", "parent down", "urgent", "first", "second", "parent up",
                                   "stage up"));
    trace.clear();
    child->dispatch("x");
    EXPECT_THAT(trace, ElementsAre("stage down", "parent down", "urgent", "first", "second"));
}

TEST_F(Events, StopAfterTheNodeOrAtOnce) {
    child->on("soft", owner, [](Event& event) { event.stopPropagation(); });
    child->on("hard", owner, [](Event& event) { event.stopImmediately(); });
    for (const char* type : {"soft", "hard"}) {
        child->on(type, owner, note(type));
        parent->on(type, owner, note("parent"));
        child->dispatch(Event(type, true));
    }
    EXPECT_THAT(trace, ElementsAre("soft"));
}

TEST_F(Events, AHandlerIsAddedOnceAndEndsWithItsOwner) {
    auto counter = make<Counter>();
    const auto other = make<Counter>();
    child->on("x", counter.get(), &Counter::count);
    child->on("x", counter.get(), &Counter::count);
    child->on("x", other.get(), &Counter::count, {.once = true});
    child->dispatch("x");
    EXPECT_EQ(counter->calls, 1);

    counter.reset();
    child->dispatch("x");
    EXPECT_EQ(other->calls, 1);
    EXPECT_FALSE(child->hasListener("x"));
}

TEST_F(Events, ListenersChangedDuringADispatchCountFromTheNext) {
    const auto removed = make<Counter>();
    const auto added = make<Counter>();
    child->on("x", owner, [&] {
        child->off("x", removed.get(), &Counter::count);
        child->on("x", added.get(), &Counter::count);
    });
    child->on("x", removed.get(), &Counter::count);
    child->dispatch("x");
    EXPECT_EQ(removed->calls + added->calls, 0);
    child->dispatch("x");
    EXPECT_EQ(added->calls, 1);
}

TEST_F(Events, AHandlerMayRemoveAndDropItsOwnNode) {
    const Weak<Node> watch = child;
    child->fillRect({0, 0, 50, 50}, 0);
    child->on(PointerEvent::CLICK, child, [this, self = child.get()] {
        child.reset();
        std::exchange(parent, nullptr)->removeFromParent();
        self->setName("still alive");
    });
    stage->on(PointerEvent::CLICK, owner, note("stage"));

    tap({10, 10});
    EXPECT_THAT(trace, ElementsAre("stage"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(Events, JoiningAndLeavingTheStageAlternateWhateverListenersDo) {
    for (const auto& node : {parent, child}) {
        node->on(Event::ADDED_TO_STAGE, owner, note(node == parent ? "+parent" : "+child"));
        node->on(Event::REMOVED_FROM_STAGE, owner, note(node == parent ? "-parent" : "-child"));
    }
    parent->on(Event::REMOVED_FROM_STAGE, owner, [&] {
        EXPECT_EQ(parent->stage(), stage.get());
        parent->removeFromParent();
    });
    parent->removeFromParent();
    stage->addChild(parent);
    stage->addChild(parent);
    EXPECT_THAT(trace, ElementsAre("-parent", "-child", "+parent", "+child"));

    parent->removeFromParent();
    trace.clear();
    parent->on(Event::ADDED_TO_STAGE, owner, [&] { parent->removeFromParent(); });
    stage->addChild(parent);
    EXPECT_THAT(trace, ElementsAre("+parent", "-parent"));
    EXPECT_EQ(child->stage(), nullptr);
}

}  // namespace
}  // namespace platform
