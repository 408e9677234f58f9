// Keeps one file of the server in the application storage, and fetches it only when there is a newer one.
#pragma once

#include "core/prelude.h"
#include "platform/events/event_dispatcher.h"
#include "platform/net/http.h"
#include "platform/storage/files.h"

namespace core {

/// The events of a download, for one file and for a list alike. None has a payload.
struct CacheEvents {
    /// The server is sending the file.
    static constexpr auto FILE_MODIFIED = "FileModified";
    /// The server has answered without the file, so the stored copy stays in use.
    static constexpr auto FILE_NOT_MODIFIED = "FileNotModified";
    static constexpr auto PROGRESS = "Progress";
    /// Comes exactly once, whatever the outcome.
    static constexpr auto COMPLETE = "Complete";
};

/// The stored copy and its date are replaced only by a whole transfer. The download lasts as long as the
/// object does.
class FileCache : public EventDispatcher, public CacheEvents {
public:
    /// `projectID` names the storage folder and the store of the dates.
    explicit FileCache(QString projectID = "app", QString platformType = "android");
    ~FileCache() override;

    /// Starts the download; an object serves one. Every event comes after the call has returned.
    void init(const QString& fileName, const QString& key, const QString& downloadUrl,
              const QString& subfolder = {});

    const QString& key() const { return key_; }
    /// The path of the stored copy, which need not exist.
    const QString& cachedURL() const { return cachedURL_; }
    /// How much of the transfer has arrived, from 0 to 1; stays 0 when the server announces no length.
    double percent() const { return percent_; }

    /// Drops the date of a file that was asked for in this run, so that its next request fetches it anew.
    /// Every reader of a stored copy calls it when the copy cannot be read: the server would otherwise
    /// answer "not modified" to every start, and the damage would stay for good.
    static void forgetDate(const QString& cachedURL);

private:
    using EventDispatcher::init;

    bool prepareFolder(const QString& folder) const;
    void onHead(const HttpResponse& response);
    void onData(const QByteArray& bytes, qint64 received, qint64 announced);
    void onEnd(const HttpResponse& response);
    void failToWrite();
    void end(const QString& failure = {});

    QString projectID_;
    QString platformType_;
    QString key_;
    QString cachedURL_;
    QString date_;
    double percent_ = 0;
    HttpCall transfer_;
    std::optional<FileWriter> writer_;
};

}  // namespace core
