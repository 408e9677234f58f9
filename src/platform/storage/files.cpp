#include "platform/storage/files.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/base/event_loop.h"
#include "platform/base/log.h"

namespace platform {
namespace {

constexpr auto PRIVATE_FILE = QFile::ReadOwner | QFile::WriteOwner;
constexpr auto PRIVATE_FOLDER = PRIVATE_FILE | QFile::ExeOwner;

QString& storageRoot() {
    static QString root;
    return root;
}

/// Where `path` lies below the application storage; empty for the storage itself and for a path elsewhere.
QString storedPart(const QString& path) {
    const QString root = Files::storagePath();
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(root + '/') ? clean.mid(root.size() + 1) : QString();
}

/// A link in the storage would lead a write out of it, or a read to a file that others may change: the copy
/// that it stands in for counts as damaged. Removes the first link on the way from the storage down to `path`
/// (`path` itself included), below which nothing exists any more. False while a link is left in the way.
bool removeLinkOnTheWay(const QString& path) {
    QString reached = Files::storagePath();
    for (const QString& step : storedPart(path).split('/', Qt::SkipEmptyParts)) {
        reached += '/' + step;
        const QFileInfo found(reached);
        if (found.isSymLink()) {
            writeLog("Removing a link from the application storage: " + storedPart(reached));
            // The link alone goes; what it leads to stays as it was.
            return QFile::remove(reached);
        }
        if (!found.exists())
            break;
    }
    return true;
}

bool makeFolderFor(const QString& file) {
    return !file.isEmpty() && Files::makeFolder(QFileInfo(file).absolutePath());
}

}  // namespace

void Files::setStorageRoot(const QString& folder) {
    storageRoot() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString Files::storagePath(const QString& relative) {
    const QString root = storageRoot().isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : storageRoot();
    return QDir::cleanPath(root + '/' + relative);
}

bool Files::exists(const QString& path) {
    return removeLinkOnTheWay(path) && QFileInfo::exists(path);
}

bool Files::isFile(const QString& path) {
    return removeLinkOnTheWay(path) && QFileInfo(path).isFile();
}

bool Files::makeFolder(const QString& path) {
    if (path.isEmpty() || !removeLinkOnTheWay(path))
        return false;
    const QFileInfo folder(QDir::cleanPath(path));
    if (!folder.exists() && makeFolder(folder.absolutePath()))
        QDir().mkdir(folder.absoluteFilePath(), PRIVATE_FOLDER);
    return QFileInfo(path).isDir();
}

void Files::excludeFromBackups(const QString& folder) {
    // The tag by which backup programs know a cache.
    const QString tag = folder + "/CACHEDIR.TAG";
    if (!exists(tag))
        write(tag, "Signature: 8a477f597d28d172789f06886806bc55\n");
}

bool Files::remove(const QString& path) {
    return !path.isEmpty() && removeLinkOnTheWay(path) && QFile::remove(path);
}

std::optional<QByteArray> Files::read(const QString& path) {
    QFile file(path);
    if (!isFile(path) || !file.open(QFile::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    return file.error() == QFile::NoError ? std::optional(content) : std::nullopt;
}

void Files::readLater(const QString& path, Callback<const std::optional<QByteArray>&> done) {
    postToEventLoop({done.owner(), [path, done] { done(read(path)); }});
}

bool Files::write(const QString& path, const QByteArray& content) {
    FileWriter writer(path);
    return writer.write(content) && writer.commit();
}

bool Files::append(const QString& path, const QByteArray& content) {
    QFile file(path);
    return removeLinkOnTheWay(path) && makeFolderFor(path) && file.open(QFile::Append, PRIVATE_FILE) &&
           file.write(content) == content.size() && file.flush();
}

FileWriter::FileWriter(const QString& path) : file_(std::make_unique<QSaveFile>(path)) {
    // QSaveFile would replace the file that a link leads to, wherever it lies; without the link its new file
    // takes the link's place. The permissions go to that new file through its descriptor, never by name.
    if (removeLinkOnTheWay(path) && makeFolderFor(path) && file_->open(QFile::WriteOnly) &&
        !file_->setPermissions(PRIVATE_FILE))
        file_->cancelWriting();
}

FileWriter::~FileWriter() = default;

bool FileWriter::isOpen() const {
    return file_->isOpen();
}

bool FileWriter::write(const QByteArray& bytes) {
    return isOpen() && file_->write(bytes) == bytes.size();
}

bool FileWriter::commit() {
    if (!isOpen())
        return false;
    // Qt's commit overlooks a failure to write out the last buffered bytes.
    if (!file_->flush())
        file_->cancelWriting();
    return file_->commit();
}

}  // namespace platform
