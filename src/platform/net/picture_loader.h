// Fetching a picture from an http or https address.
#pragma once

#include <QImage>

#include "platform/net/http.h"

namespace platform {

/// Answers with the picture, or with a null one and a reason that is safe to log. See `decodePicture`.
HttpCall loadPicture(const QString& url, Callback<const QImage&, const QString&> done);

}  // namespace platform
