// A real tirrasol-sandbox for the length of one test, with its replies scripted and its requests on record.
#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace support {

/// Header lines in order; a name may come more than once.
using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

/// When the sandbox hangs up without having sent a byte of the reply.
enum class Drop {
    Never,
    BeforeHandling,  ///< The request has no effect on the server.
    AfterHandling,   ///< The real endpoint has done its work; only the reply is lost.
};

/// What the sandbox does with the next request for a path. With neither `status` nor `body`, the real
/// endpoint answers and the other fields shape its reply; with only `body`, the status is 200.
struct Script {
    std::optional<int> status;
    std::optional<QByteArray> body;
    HeaderList headers;
    std::chrono::milliseconds delay{0};  ///< Real time before the reply. Prefer `hold`.
    bool hold = false;                   ///< No reply until `release`.
    bool holdBefore = false;             ///< The endpoint runs, and so has its effect, only on `release`.
    std::optional<int> holdAfter;        ///< Sends the headers and this many bytes, the rest on `release`.
    std::optional<int> cutAfter;         ///< Announces the whole body, but hangs up after this many bytes.
    Drop drop = Drop::Never;
    int times = 1;  ///< How many requests it serves. Qt resends a request that got no byte of a reply.
};

/// A request as it reached the sandbox.
struct SeenRequest {
    QString method;
    QString path;
    QString query;                      ///< Still encoded, without the "?".
    QMap<QString, QString> headers;     ///< By lower-case name.
    QMap<QString, QString> parameters;  ///< The decoded fields of the query and of a form body.
    QByteArray body;
};

/// Every call is synchronous, leaves the event loop alone, and throws if the sandbox does not answer.
/// Paths start with "/" and are matched without the query.
class Sandbox {
public:
    /// Starts a sandbox that serves the files of `www`; by default an empty folder, filled by `putFile`.
    explicit Sandbox(const QString& www = {});
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    ~Sandbox();

    /// Ends the server and gives its exit status. Its ports then refuse connections.
    int stop();
    /// Starts a new server on the same state. Scripts and the record are gone, and the ports may differ.
    void restart();

    /// The https address of `path`.
    QString url(const QString& path) const;
    /// The plain http address of `path`, as on the content host.
    QString plainUrl(const QString& path) const;

    /// The settings that a client needs, such as TIRRASOL_WEB_HOST.
    const QMap<QString, QString>& env() const { return env_; }
    QString setting(const QString& name) const { return env_.value(name); }
    /// The PEM text of the certificate to trust; TIRRASOL_CA_FILE names its file.
    QByteArray caCertificate() const;

    QString stateFolder() const { return folder_.filePath("state"); }
    QString wwwFolder() const { return www_; }
    /// Writes the file that is served at `path`.
    void putFile(const QString& path, const QByteArray& content) const;

    /// Queues `script` behind those that `path` already has.
    void script(const QString& path, const Script& script) const;
    /// Lets go of every request and reply held, or scripted to be held, for `path`.
    void release(const QString& path) const;
    /// The requests received for `path` (for any path when empty), oldest first, held ones included.
    QList<SeenRequest> requests(const QString& path = {}) const;

    /// The media server as a player record's `server_ip` names it: "127.0.0.1:PORT/live". Starts it if it
    /// has not run yet; from then on, its streams "rtmp/" + channel + ".mp4" play (see support/clips.h).
    QString mediaAddress() const;
    /// Kills the media server at once, with its publishers: its port refuses connections until
    /// `startMediaServer`, and nothing brings it back by itself.
    void killMediaServer() const;
    /// Starts it again on the same port, and returns once its streams play.
    void startMediaServer() const;

    /// The server's process id.
    qint64 processId() const { return process_.processId(); }

private:
    void start();
    QJsonDocument control(const QByteArray& command, const QJsonObject& fields) const;

    QTemporaryDir folder_;
    QString www_;
    QMap<QString, QString> env_;
    QProcess process_;
};

}  // namespace support
