// The window of a social sign-in. The start screen also shows its busy indicator through it.
#pragma once

#include <optional>

#include "account/prelude.h"
#include "platform/display/stage.h"

namespace account {

class HTMLWrapper : public EventDispatcher {
public:
    struct BusyIndicator {
        Callback<> show;
        Callback<> hide;
    };

    /// Without a viewport the window takes the whole stage.
    explicit HTMLWrapper(const Ptr<Stage>& stage, std::optional<QRect> viewport = {}, double scale = 1,
                         BusyIndicator callbacks = {})
        : stage_(stage),
          viewport_(viewport.value_or(QRect({}, stage->size()))),
          scale_(scale),
          callbacks_(std::move(callbacks)) {}

    void showPreloader() { callbacks_.show(); }
    void hidePreloader() { callbacks_.hide(); }

private:
    Weak<Stage> stage_;
    QRect viewport_;
    double scale_;
    BusyIndicator callbacks_;
};

}  // namespace account
