// Small helpers that the photo tests share: pictures as files hold them, and the text of the open alert.
#pragma once

#include <cstdlib>

#include <QBuffer>
#include <QImage>

#include "platform/display/container.h"
#include "platform/text/text_field.h"
#include "ui/dialog/alert.h"

namespace photo::helpers {

/// The picture in a file format that Qt writes, "png" or "jpeg" for instance.
inline QByteArray encoded(const QImage& picture, const char* format = "png") {
    QBuffer buffer;
    picture.save(&buffer, format);
    return buffer.data();
}

/// Columns one pixel wide, black and white by turns: a stage that shows them so shows them pixel for pixel.
inline QImage stripes(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
    return picture;
}

/// Whether `count` pixels of a row, from `start` on, take the two colours by turns, as stripes shown pixel
/// for pixel do; a blurred picture shows the grey between them.
inline bool alternates(const QImage& shot, QPoint start, int count, QRgb dark, QRgb light) {
    const auto near = [](QRgb colour, QRgb wanted) {
        return std::abs(qRed(colour) - qRed(wanted)) <= 2 && std::abs(qGreen(colour) - qGreen(wanted)) <= 2 &&
               std::abs(qBlue(colour) - qBlue(wanted)) <= 2;
    };
    const bool darkFirst = near(shot.pixel(start), dark);
    for (int i = 0; i < count; ++i) {
        const QRgb colour = shot.pixel(start + QPoint(i, 0));
        if (!near(colour, (i % 2 == 0) == darkFirst ? dark : light))
            return false;
    }
    return true;
}

/// The message of the alert on `host`; empty when none is open.
inline QString alertText(const Ptr<Container>& host) {
    return Alert::isActive() ? host->part<TextField>("alert.message")->text() : QString();
}

}  // namespace photo::helpers
