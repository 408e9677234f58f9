// The one window: it shows a stage and feeds it the pointer, the keyboard and the input method.
#pragma once

#include <functional>
#include <memory>

#include "platform/display/stage.h"

namespace platform {

/// It opens when it is made, at the size of its stage, which it keeps.
class Window {
public:
    /// `opened` is called just before the first paint. What it puts on the stage is part of that paint, and
    /// so reaches the screen ahead of any work that it starts.
    Window(Ptr<Stage> stage, const QString& title, Callback<> opened = {});
    ~Window();

    /// The size of the screen's usable area.
    static QSize screenSize();

    /// `draw` is called once the first paint has gone out, or at once if it has.
    void setIcon(std::function<QImage()> draw);
    /// What the window shows now.
    QImage screenshot();

private:
    class View;
    std::unique_ptr<View> view_;
};

}  // namespace platform
