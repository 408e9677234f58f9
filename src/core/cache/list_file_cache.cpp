#include "core/cache/list_file_cache.h"

#include "core/storage/mshared_object.h"
#include "platform/base/event_loop.h"

namespace core {

ListFileCache::ListFileCache(QString projectID, QString platformType)
    : projectID_(std::move(projectID)), platformType_(std::move(platformType)) {}

void ListFileCache::pushListFiles(QList<CacheEntry> list) {
    stopFile();
    list_ = std::move(list);
    finished_ = 0;
    commonPercent_ = 0;
    if (list_.isEmpty())
        postToEventLoop({this, [this] { dispatch(COMPLETE); }});
    else
        startNextFile();
}

void ListFileCache::destroy() {
    stopFile();
    list_.clear();
    MSharedObject::getLocal(projectID_)->destroy();
}

void ListFileCache::startNextFile() {
    const CacheEntry& entry = list_.at(finished_);
    file_ = make<FileCache>(projectID_, platformType_);
    file_->on(FILE_MODIFIED, this, &ListFileCache::passOn);
    file_->on(FILE_NOT_MODIFIED, this, &ListFileCache::passOn);
    file_->on(PROGRESS, this, &ListFileCache::onFileProgress);
    file_->on(COMPLETE, this, &ListFileCache::onFileComplete);
    file_->init(entry.fileName, entry.key, entry.downloadUrl, entry.subfolder);
}

void ListFileCache::stopFile() {
    if (const auto file = std::exchange(file_, nullptr))
        file->off(this);
}

void ListFileCache::passOn(Event& event) {
    dispatch(Event(event));
}

void ListFileCache::onFileProgress() {
    reportProgress(double(finished_) + file_->percent());
}

void ListFileCache::onFileComplete() {
    const Ptr<FileCache> file = file_;
    cachedURL[file->key()] = file->cachedURL();
    reportProgress(double(++finished_));
    if (file_ != file)
        return;  // A listener has stopped or replaced the run.

    stopFile();
    if (finished_ < list_.size())
        startNextFile();
    else
        dispatch(COMPLETE);
}

void ListFileCache::reportProgress(double filesDone) {
    commonPercent_ = filesDone / double(list_.size());
    dispatch(PROGRESS);
}

}  // namespace core
