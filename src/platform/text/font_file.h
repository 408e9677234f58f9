// Renames the face in a TrueType or OpenType file.
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace platform {

/// A copy of the file in which the face has these names; of a collection, only the first face is left.
/// Nothing when the bytes are not laid out like a font file.
std::optional<QByteArray> renameFace(QByteArray fontFile, const QString& family, const QString& style);

}  // namespace platform
