// One SVG file of the library, with its frames. Private to this folder.
#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QMarginsF>

class QPainter;
class QSvgRenderer;

namespace platform {

class Drawing {
public:
    /// `palette` is an SVG file whose definitions every drawing may use. A malformed drawing is an error.
    Drawing(const QString& name, const QByteArray& svg, const QByteArray& palette);
    ~Drawing();

    /// The view box, which also places the origin.
    QRectF box() const { return box_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }

    /// Whether a new picture is kept for the next who asks for the same.
    enum class Use { Shared, Once };

    /// A frame (from 0) that fills `pixels`. The `fixed` margins are drawn at `scale` pixels for each unit,
    /// and the middle takes the rest. All who ask for the same picture share it.
    QImage rasterize(int frame, QSize pixels, const QMarginsF& fixed, QSizeF scale,
                     Use use = Use::Shared) const;
    /// Draws a frame straight into `area`, with no picture in between.
    void draw(QPainter& painter, int frame, const QRectF& area) const;

private:
    struct Frame {
        QByteArray svg;
        mutable std::unique_ptr<QSvgRenderer> renderer;
    };

    static quint64 nextSerial();

    QString name_;
    /// Tells this drawing's pictures from those of one that a module has put in its place.
    quint64 serial_;
    QRectF box_;
    std::vector<Frame> frames_;
};

}  // namespace platform
