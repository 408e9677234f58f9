#include "core/cache/file_cache.h"

#include <QHash>

#include "core/storage/mshared_object.h"
#include "platform/base/event_loop.h"
#include "platform/base/log.h"

namespace core {
namespace {

constexpr qint64 MAX_FILE_BYTES = 256 << 20;

/// The place of one file's modification date.
struct DateSlot {
    QString projectID;
    QString key;

    QString read() const { return MSharedObject::getLocal(projectID)->data[key].toText(); }

    void write(const QString& date) const {
        const auto dates = MSharedObject::getLocal(projectID);
        dates->data.set(key, date);
        dates->flush();
    }
};

/// By the path of the file.
QHash<QString, DateSlot> dateSlots;

}  // namespace

FileCache::FileCache(QString projectID, QString platformType)
    : projectID_(std::move(projectID)), platformType_(std::move(platformType)) {}

FileCache::~FileCache() {
    transfer_.cancel();
}

void FileCache::init(const QString& fileName, const QString& key, const QString& downloadUrl,
                     const QString& subfolder) {
    const QString folder = Files::storagePath(projectID_ + '/' + subfolder);
    key_ = key;
    cachedURL_ = folder + '/' + fileName;
    dateSlots[cachedURL_] = {projectID_, key};
    if (!prepareFolder(folder))
        return postToEventLoop({this, &FileCache::failToWrite});

    // With the date of a lost file, the server would never send it again.
    if (Files::exists(cachedURL_))
        date_ = dateSlots[cachedURL_].read();

    HttpRequest request = HttpRequest::get(downloadUrl);
    request.headers.add("If-Modified-Since", date_);
    request.maxReplyBytes = MAX_FILE_BYTES;
    transfer_ = Http::stream(request, {.head = {this, &FileCache::onHead},
                                       .data = {this, &FileCache::onData},
                                       .end = {this, &FileCache::onEnd}});
}

void FileCache::forgetDate(const QString& cachedURL) {
    if (dateSlots.contains(cachedURL))
        dateSlots[cachedURL].write({});
}

bool FileCache::prepareFolder(const QString& folder) const {
    const bool made = Files::makeFolder(folder) || Files::makeFolder(folder);
    if (made && platformType_ == "ios")
        Files::excludeFromBackups(folder);
    return made;
}

void FileCache::onHead(const HttpResponse& response) {
    if (response.status != 200) {
        if (Files::exists(cachedURL_))
            dispatch(FILE_NOT_MODIFIED);
        return end(response.error);
    }
    date_ = response.headers.first("Last-Modified").value_or(date_);
    writer_.emplace(cachedURL_);
    dispatch(FILE_MODIFIED);
}

void FileCache::onData(const QByteArray& bytes, qint64 received, qint64 announced) {
    if (!writer_->write(bytes))
        return failToWrite();
    if (announced > 0)
        percent_ = double(received) / double(announced);
    dispatch(PROGRESS);
}

void FileCache::onEnd(const HttpResponse& response) {
    if (!response.ok())
        return end(response.error);
    if (!writer_->commit())
        return failToWrite();
    dateSlots[cachedURL_].write(date_);
    end();
}

void FileCache::failToWrite() {
    end("Cannot write " + cachedURL_);
}

void FileCache::end(const QString& failure) {
    if (!failure.isEmpty())
        writeLog(QString("The download \"%1\" failed. %2").arg(key_, failure));
    transfer_.cancel();
    writer_.reset();
    dispatch(COMPLETE);
}

}  // namespace core
