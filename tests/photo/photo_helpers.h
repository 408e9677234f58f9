// Small helpers that the photo tests share: pictures as files hold them, and the text of the open alert.
#pragma once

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

/// The message of the alert on `host`; empty when none is open.
inline QString alertText(const Ptr<Container>& host) {
    return Alert::isActive() ? host->part<TextField>("alert.message")->text() : QString();
}

}  // namespace photo::helpers
