#include "platform/symbols/drawing.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include <QPainter>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QThreadPool>
#include <QXmlStreamReader>

#include "platform/display/picture.h"
#include "platform/symbols/raster_cache.h"

namespace platform {
namespace {

/// An SVG file cut into its top-level elements.
struct Outline {
    struct Element {
        QString text;
        /// N for a group with the id "frameN"; 0 for what all frames share.
        int frame = 0;
    };

    QString opening;
    QRectF viewBox;
    QList<Element> elements;
    int frameCount = 1;
};

std::optional<Outline> outlineOf(const QString& svg) {
    QXmlStreamReader reader(svg);
    if (!reader.readNextStartElement())
        return std::nullopt;

    Outline outline;
    const auto box = reader.attributes().value("viewBox").toString().split(' ', Qt::SkipEmptyParts);
    if (box.size() == 4)
        outline.viewBox = {box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble()};
    qint64 start = reader.characterOffset();
    outline.opening = svg.left(start);

    while (reader.readNextStartElement()) {
        const QString id = reader.attributes().value("id").toString();
        const int frame = id.startsWith("frame") ? id.mid(5).toInt() : 0;
        reader.skipCurrentElement();
        outline.elements.append({svg.mid(start, reader.characterOffset() - start), frame});
        outline.frameCount = std::max(outline.frameCount, frame);
        start = reader.characterOffset();
    }
    return reader.hasError() ? std::nullopt : std::optional(outline);
}

QString elementsOf(const Outline& outline, int frame) {
    QString text;
    for (const auto& element : outline.elements) {
        if (element.frame == 0 || element.frame == frame)
            text += element.text;
    }
    return text;
}

/// Where one axis is cut into its two margins and its middle, in the drawing and in the picture.
struct Cuts {
    std::array<double, 4> source;
    std::array<int, 4> target;
};

Cuts cutAxis(double length, double before, double after, int pixels, double scale) {
    // A picture smaller than its two margins shrinks them alike.
    if (before + after > 0)
        scale = std::min(scale, pixels / (before + after));
    const int first = qRound(before * scale);
    return {{0, before, length - after, length},
            {0, first, std::max(first, pixels - qRound(after * scale)), pixels}};
}

/// Qt hands every few rows of a fill to its thread pool and waits for them, which for the many small shapes
/// of a drawing takes longer than the filling. On a thread of the pool it does the work by itself.
void paintInOnePiece(const std::function<void()>& paint) {
    QSemaphore done;
    const bool started = QThreadPool::globalInstance()->tryStart([&] {
        paint();
        done.release();
    });
    if (started)
        done.acquire();
    else
        paint();
}

}  // namespace

Drawing::Drawing(const QString& name, const QByteArray& svg, const QByteArray& palette)
    : name_(name), serial_(nextSerial()) {
    const auto outline = outlineOf(svg);
    if (!outline || outline->viewBox.isEmpty())
        throw std::runtime_error("The drawing " + name.toStdString() + " is no SVG file with a viewBox");
    const QString shared = elementsOf(outlineOf(palette).value_or(Outline()), 0);

    box_ = outline->viewBox;
    for (int frame = 1; frame <= outline->frameCount; ++frame)
        frames_.push_back({(outline->opening + shared + elementsOf(*outline, frame) + "</svg>").toUtf8()});
}

Drawing::~Drawing() {
    RasterCache::shared().forget(serial_);
}

quint64 Drawing::nextSerial() {
    static quint64 last = 0;
    return ++last;
}

void Drawing::draw(QPainter& painter, int frame, const QRectF& area) const {
    auto& renderer = frames_.at(frame).renderer;
    if (!renderer)
        renderer = std::make_unique<QSvgRenderer>(frames_[frame].svg);
    paintInOnePiece([&] { renderer->render(&painter, area); });
}

QImage Drawing::rasterize(int frame, QSize pixels, const QMarginsF& fixed, QSizeF scale, Use use) const {
    const Cuts across = cutAxis(box_.width(), fixed.left(), fixed.right(), pixels.width(), scale.width());
    const Cuts down = cutAxis(box_.height(), fixed.top(), fixed.bottom(), pixels.height(), scale.height());

    // Lets the many rows, tiles and buttons that wear one skin share a single picture.
    const RasterCache::Key key{.drawing = serial_,
                               .frame = frame,
                               .fixed = fixed,
                               .across = {across.target[1], across.target[2], across.target[3]},
                               .down = {down.target[1], down.target[2], down.target[3]}};
    if (auto known = RasterCache::shared().find(key))
        return *std::move(known);

    QImage picture = blankPicture(pixels);
    QPainter painter(&picture);
    for (int cell = 0; cell < 9; ++cell) {
        const int column = cell % 3;
        const int row = cell / 3;
        const QRectF from(QPointF(across.source[column], down.source[row]),
                          QPointF(across.source[column + 1], down.source[row + 1]));
        const QRect to(QPoint(across.target[column], down.target[row]),
                       QPoint(across.target[column + 1] - 1, down.target[row + 1] - 1));
        if (from.isEmpty() || to.isEmpty())
            continue;
        const double stretchX = to.width() / from.width();
        const double stretchY = to.height() / from.height();
        painter.setClipRect(to);
        draw(painter, frame,
             QRectF(to.x() - from.x() * stretchX, to.y() - from.y() * stretchY, box_.width() * stretchX,
                    box_.height() * stretchY));
    }
    painter.end();

    if (use == Use::Shared)
        RasterCache::shared().insert(key, picture);
    return picture;
}

}  // namespace platform
