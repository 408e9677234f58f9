// A few named files held in memory: a folder of artwork, or the faces of a font family.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace platform {

/// File name, without any folder, to content.
using FileSet = QMap<QString, QByteArray>;

}  // namespace platform
