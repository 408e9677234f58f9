// Whole files of bytes in the application storage.
#pragma once

#include "core/prelude.h"
#include "platform/storage/files.h"

namespace core {

/// `path` is a folder inside the application storage. The writing functions answer whether they succeeded.
class Serializer {
public:
    static bool saveBytes(const QByteArray& bytes, const QString& fileName, const QString& path = {}) {
        return Files::write(locate(fileName, path), bytes);
    }

    /// Empty when the file cannot be read.
    static QByteArray readBytes(const QString& fileName, const QString& path = {}) {
        return Files::read(locate(fileName, path)).value_or(QByteArray());
    }

    /// Appends one line to the file with the absolute path `file`.
    static bool writeString(const QString& text, const QString& file) {
        return Files::append(file, text.toUtf8() + '\n');
    }

private:
    static QString locate(const QString& fileName, const QString& path) {
        return Files::storagePath(path + '/' + fileName);
    }
};

}  // namespace core
