// What the measurements of frames share: a stage at the size of a real screen, painted as a window paints
// it, and the scrolling scenes that more than one of them sets on it.
#pragma once

#include <functional>

#include <QImage>
#include <QRegion>

#include "platform/display/stage.h"

namespace bench {

constexpr QSize SCREEN(1920, 1080);
/// The size that the screens are designed for, which the toolkit's widgets are built at.
constexpr QSize DESIGN(800, 442);
constexpr double SCALE = static_cast<double>(SCREEN.width()) / DESIGN.width();

/// A stage at the screen's size that paints into a picture, as the window would, what it reports as changed.
class Screen : platform::StageHost {
public:
    /// `build` sets the stage; the whole screen is painted once afterwards.
    explicit Screen(const std::function<void(platform::Stage&)>& build);
    /// Not copied: the stage reports to this very object.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    platform::Stage& stage() { return *stage_; }
    bool hasChanges() const { return !changes_.isEmpty(); }
    /// Paints what has changed since the last paint.
    void paintChanges();

private:
    void repaint(const QRect& area) override { changes_ += area; }
    void paint(const QRegion& area);

    QImage picture_{SCREEN, QImage::Format_RGB32};
    QRegion changes_;
    platform::Ptr<platform::Stage> stage_ = platform::make<platform::Stage>(SCREEN);
};

/// The pick list of `rows` cities, filling the screen and scrolled halfway.
void addPickList(platform::Stage& stage, int rows);
/// The players' tiles, two rows of seven columns a page.
void addTileCarousel(platform::Stage& stage, int tiles);

}  // namespace bench
