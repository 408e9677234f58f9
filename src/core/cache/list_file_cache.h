// Brings a list of cached files up to date, one after another, and tells where each of them lies.
#pragma once

#include <QMap>

#include "core/cache/file_cache.h"

namespace core {

struct CacheEntry {
    QString fileName;
    /// Names the file in `ListFileCache::cachedURL` and in the store of the dates.
    QString key;
    QString downloadUrl;
    QString subfolder = {};
};

/// Passes on each file's `FILE_MODIFIED` and `FILE_NOT_MODIFIED`; `PROGRESS` and `COMPLETE` speak of the
/// whole list. A file that fails counts as done. The run lasts as long as the object does.
class ListFileCache : public EventDispatcher, public CacheEvents {
public:
    /// The path of every file whose download has ended, by key. After a failure the file may not exist.
    static inline QMap<QString, QString> cachedURL;

    explicit ListFileCache(QString projectID = "app", QString platformType = "android");

    /// Runs the list, in place of one that is still running. Every event comes after the call has returned.
    void pushListFiles(QList<CacheEntry> list);
    /// The progress of the whole list, from 0 to 1; every file has the same share.
    double commonPercent() const { return commonPercent_; }
    /// Stops the run without a further event and releases the store of the dates.
    void destroy();

private:
    void startNextFile();
    void stopFile();
    void passOn(Event& event);
    void onFileProgress();
    void onFileComplete();
    void reportProgress(double filesDone);

    QString projectID_;
    QString platformType_;
    QList<CacheEntry> list_;
    qsizetype finished_ = 0;
    double commonPercent_ = 0;
    Ptr<FileCache> file_;
};

}  // namespace core
