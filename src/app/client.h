// The running client: the platform set up from the settings, and the stage in its window.
#pragma once

#include <optional>

#include "app/prelude.h"
#include "platform/window/window.h"

namespace app {

class Client {
public:
    /// The size that the screens are laid out for.
    static constexpr QSize DESIGN_SIZE{800, 442};

    /// Opens the window, whose first paint starts the game. A setting that the platform refuses is a
    /// `StartupError`.
    explicit Client(QSize size);
    /// Closes the window, then gives a secret on its way to the keyring a moment to arrive.
    ~Client();

    const Ptr<Stage>& stage() const { return stage_; }
    Window& window() { return *window_; }

private:
    Ptr<Stage> stage_;
    std::optional<Window> window_;
};

}  // namespace app
