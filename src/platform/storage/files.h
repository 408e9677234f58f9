// The application's own files: private to the user, and replaced whole or not at all.
#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/base/callback.h"

class QSaveFile;

namespace platform {

/// Paths are absolute. Failures are answered, never thrown. Below the application storage nothing is reached
/// through a link: one there, as the path itself or as a folder on its way, counts as a damaged file. It is
/// removed, the path then reads as missing, and a write puts a file of its own in its place.
class Files {
public:
    /// Chooses the application storage; the default is the user's standard data folder.
    static void setStorageRoot(const QString& folder);
    /// The absolute path of `relative` inside the application storage; the storage itself for "".
    static QString storagePath(const QString& relative = {});

    static bool exists(const QString& path);
    /// Whether the path names a file, and not a folder.
    static bool isFile(const QString& path);
    /// Creates the folder with its parents; true when it exists afterwards.
    static bool makeFolder(const QString& path);
    /// Marks a folder as one that backup programs should skip.
    static void excludeFromBackups(const QString& folder);
    static bool remove(const QString& path);

    static std::optional<QByteArray> read(const QString& path);
    /// The same, answered after the caller has returned.
    static void readLater(const QString& path, Callback<const std::optional<QByteArray>&> done);
    /// Replaces the file atomically and durably, creating its folder when needed.
    static bool write(const QString& path, const QByteArray& content);
    static bool append(const QString& path, const QByteArray& content);
};

/// Writes a file piece by piece. The old file stays until `commit`; without a commit nothing changes.
class FileWriter {
public:
    explicit FileWriter(const QString& path);
    ~FileWriter();

    bool isOpen() const;
    bool write(const QByteArray& bytes);
    /// False when anything since the opening has failed.
    bool commit();

private:
    std::unique_ptr<QSaveFile> file_;
};

}  // namespace platform
