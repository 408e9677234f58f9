/*
 * Paints an animated scene and publishes it as camera pictures at a timer's pace. `start` fixes
 * the size and the pace, and `capture` paints one picture. The motion is worked out from the clock
 * alone, so a late timer makes the scene skip ahead, not slow down.
 */
#include "platform/media/pattern_camera.h"

#include <QPainter>

namespace platform {
namespace {

/// The scene is drawn in these units, around the origin, and covers a picture of any shape.
constexpr QRectF SCENE{-160, -120, 320, 240};
constexpr int LIGHTS = 12;
constexpr double BLINK_PERIOD = 3.7;
constexpr double BLINK_TIME = 0.15;

QBrush verticalBlend(double top, const QColor& from, double bottom, const QColor& to) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setStops({{0, from}, {1, to}});
    return gradient;
}

void drawBackdrop(QPainter& painter, double seconds) {
    painter.fillRect(SCENE.adjusted(-1, -1, 1, 1),
                     verticalBlend(SCENE.top(), 0x3B2A72, SCENE.bottom(), 0xD9567A));
    for (int light = 0; light < LIGHTS; ++light) {
        const double radius = 8 + light * 7 % 16;
        // The remainder wraps when a light has gone from just below the scene to just above it, so
        // the jump back is not seen. Light 3 has radius 13 and wraps after 266 units: its centre
        // goes from 133 to -133.
        const double risen =
            std::fmod(light * 83 + seconds * (8 + light % 4 * 4), SCENE.height() + 2 * radius);
        const double x =
            SCENE.left() + (light + 0.5) * SCENE.width() / LIGHTS + 8 * std::sin(seconds + light);
        painter.setBrush(QColor(255, 240, 190, 30 + light % 3 * 18));
        painter.drawEllipse(QPointF(x, SCENE.bottom() + radius - risen), radius, radius);
    }
}

void drawFace(QPainter& painter, double seconds) {
    const QColor ink(0x4A2410);
    const double eyeHeight = std::fmod(seconds, BLINK_PERIOD) > BLINK_PERIOD - BLINK_TIME ? 1.5 : 10;

    // The painter's axes stay moved after this, so the face has to be drawn last.
    painter.translate(14 * std::sin(seconds * 1.1), 5 * std::sin(seconds * 2.2));
    painter.rotate(8 * std::sin(seconds * 1.1));
    painter.setBrush(verticalBlend(-70, 0xFFF994, 70, 0xF7A634));
    painter.drawEllipse(QPointF(), 70, 70);
    for (const int side : {-1, 1}) {
        painter.setBrush(QColor(226, 63, 54, 80));
        painter.drawEllipse(QPointF(side * 44, 12), 12, 8);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(side * 24, -14), 7, eyeHeight);
    }
    QPainterPath smile({-27, 22});
    smile.quadTo(0, 52, 27, 22);
    painter.strokePath(smile, QPen(ink, 6, Qt::SolidLine, Qt::RoundCap));
}

}  // namespace

void PatternCamera::start(QSize size, double framesPerSecond) {
    size_ = size.expandedTo({1, 1});
    // 30 pictures a second give 33 ms; the clamp keeps the interval between 17 and 1000 ms.
    timer_.repeat(Millis(qRound(1000 / std::clamp(framesPerSecond, 1.0, 60.0))),
                  {this, &PatternCamera::capture});
    capture();
}

void PatternCamera::capture() {
    const double seconds = std::chrono::duration<double>(Clock::now()).count();
    // The larger ratio leaves no gap: 1280 by 720 gives max(4, 3) = 4, and the scene loses 120
    // pixels at the top and at the bottom.
    const double scale = std::max(size_.width() / SCENE.width(), size_.height() / SCENE.height());

    QImage picture(size_, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(QRectF(picture.rect()).center());
    painter.scale(scale, scale);
    drawBackdrop(painter, seconds);
    drawFace(painter, seconds);
    // The painter has to let go of the picture before it is moved away.
    painter.end();
    publish(std::move(picture));
}

}  // namespace platform
