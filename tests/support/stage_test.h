// A fixture with a stage that tests drive as a user would: through real pointer and key events.
#pragma once

#include "platform/display/stage.h"
#include "support/testing.h"

namespace support {

class StageTest : public testing::Test {
protected:
    static QPointF centerOf(const platform::Ptr<platform::Node>& node) {
        return node->stageBounds().center();
    }

    void tap(QPointF point) {
        stage->pressPointer(point);
        stage->releasePointer(point);
    }
    void tap(const platform::Ptr<platform::Node>& node) { tap(centerOf(node)); }
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = {}) { stage->pressKey({code, {}, modifiers}); }
    static void frames(int count = 1) { platform::Clock::advance(count * platform::Clock::frameInterval()); }

    platform::Rgb colorAt(int x, int y) { return stage->snapshot().pixel(x, y) & 0xFFFFFF; }

    platform::Ptr<platform::Stage> stage = platform::make<platform::Stage>(QSize(800, 442));
    /// Owns the test's own listeners.
    platform::Ptr<platform::Object> owner = platform::make<platform::Object>();
};

}  // namespace support
