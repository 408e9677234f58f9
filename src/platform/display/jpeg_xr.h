// Pictures in the JPEG XR format.
#pragma once

#include <optional>

#include <QImage>

namespace platform {

/// Lossless, and with the alpha channel. The codec is loaded by the first call; nothing comes back where it
/// is not installed, or for a null picture.
std::optional<QByteArray> encodeJpegXr(const QImage& picture);

}  // namespace platform
