/*
 * Runs the sandbox server as a child process and steers it with small HTTP requests. A start
 * blocks until the server prints something, then reads the settings from its state folder. The
 * addresses and the control channel are built from those settings, so they follow a server that
 * comes back on other ports. Scripts go out as JSON through one command function, and the record
 * of requests returns the same way. A failed step throws, except in the destructor, which reports
 * to GoogleTest instead.
 */
#include "support/sandbox.h"

#include <csignal>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>
#include <sys/prctl.h>

namespace support {
namespace {

// Bounds one wait, not a whole exchange: the read loop in `control` begins it afresh after each
// piece that arrives.
constexpr int patienceMs = 30'000;

void require(bool holds, const QString& fault) {
    if (!holds)
        throw std::runtime_error(fault.toStdString());
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    require(file.open(QFile::ReadOnly), "Cannot read " + path);
    return file.readAll();
}

// Fields that are unset are left out instead of sent as zero, because zero has a meaning of its
// own: `cutAfter` 0 goes out as 0, while an unset one has no key at all.
QJsonObject toJson(const Script& script) {
    QJsonArray headers;
    // Pairs in an array keep the order and the repeated names, which the keys of a JSON object
    // would lose.
    for (const auto& [name, value] : script.headers)
        headers.append(QJsonArray{QString::fromUtf8(name), QString::fromUtf8(value)});
    QJsonObject fields{{"headers", headers},
                       {"delay", qint64(script.delay.count())},
                       {"hold", script.hold},
                       {"holdBefore", script.holdBefore},
                       {"times", script.times}};
    const std::pair<QString, std::optional<int>> numbers[] = {
        {"status", script.status}, {"holdAfter", script.holdAfter}, {"cutAfter", script.cutAfter}};
    for (const auto& [name, number] : numbers) {
        if (number)
            fields[name] = *number;
    }
    // Tests for presence, not for content, so an empty body is sent too and still counts as
    // scripted. Base64 carries bytes that a JSON string could not.
    if (script.body)
        fields["body"] = QString::fromLatin1(script.body->toBase64());
    if (script.drop != Drop::Never)
        fields["drop"] = script.drop == Drop::BeforeHandling ? "before" : "after";
    return fields;
}

QMap<QString, QString> toMap(const QJsonObject& object) {
    QMap<QString, QString> map;
    for (const QString& name : object.keys())
        map[name] = object[name].toString();
    return map;
}

SeenRequest toRequest(const QJsonObject& fields) {
    return {.method = fields["method"].toString(),
            .path = fields["path"].toString(),
            .query = fields["query"].toString(),
            .headers = toMap(fields["headers"].toObject()),
            .parameters = toMap(fields["parameters"].toObject()),
            .body = QByteArray::fromBase64(fields["body"].toString().toLatin1())};
}

}  // namespace

// `folder_` is declared before `www_`, so it already exists when the default path is taken from
// it.
Sandbox::Sandbox(const QString& www) : www_(www.isEmpty() ? folder_.filePath("www") : www) {
    if (www.isEmpty())
        QDir().mkpath(www_);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The kernel ends the server if the test dies first.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    start();
}

// A test may have stopped the server itself, and then nothing is left to check. A bad status is
// only recorded here, since an exception that leaves a destructor ends the program.
Sandbox::~Sandbox() {
    if (process_.state() != QProcess::NotRunning) {
        EXPECT_EQ(stop(), 0) << "The sandbox did not end cleanly";
    }
}

void Sandbox::start() {
    process_.start(BUILD_DIR "/bin/tirrasol-sandbox", {"--state", stateFolder(), "--www", www_});
    require(process_.waitForReadyRead(patienceMs), "The sandbox did not start: " + process_.errorString());
    // A restart must not keep a setting that the new server no longer writes.
    env_.clear();
    const QString settings = QString::fromUtf8(contentOf(stateFolder() + "/env"));
    // Splits at the first "=" only: "A=b=c" gives the name "A" and the value "b=c".
    for (const QString& line : settings.split('\n', Qt::SkipEmptyParts))
        env_[line.section('=', 0, 0)] = line.section('=', 1);
}

// Asks first and kills after the wait runs out. A server that had to be killed, or that crashed,
// gives -1, so it can't pass for a clean end.
int Sandbox::stop() {
    process_.terminate();
    if (!process_.waitForFinished(patienceMs)) {
        process_.kill();
        process_.waitForFinished();
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

// Also works after a plain `stop`: the second one finds nothing running and gives the recorded
// status again.
void Sandbox::restart() {
    require(stop() == 0, "The sandbox did not end cleanly");
    start();
}

QString Sandbox::url(const QString& path) const {
    return "https://" + setting("TIRRASOL_WEB_HOST") + path;
}

QString Sandbox::plainUrl(const QString& path) const {
    return "http://" + setting("TIRRASOL_CONTENT_HOST") + path;
}

QByteArray Sandbox::caCertificate() const {
    return contentOf(setting("TIRRASOL_CA_FILE"));
}

void Sandbox::putFile(const QString& path, const QByteArray& content) const {
    QFile file(www_ + path);
    QDir().mkpath(QFileInfo(file).path());
    require(file.open(QFile::WriteOnly) && file.write(content) == content.size(), "Cannot write " + path);
}

void Sandbox::script(const QString& path, const Script& script) const {
    QJsonObject fields = toJson(script);
    fields["path"] = path;
    control("script", fields);
}

void Sandbox::release(const QString& path) const {
    control("release", {{"path", path}});
}

QList<SeenRequest> Sandbox::requests(const QString& path) const {
    QList<SeenRequest> seen;
    const QJsonArray list = control("requests", {{"path", path}}).array();
    for (const auto& fields : list)
        seen.append(toRequest(fields.toObject()));
    return seen;
}

QString Sandbox::mediaAddress() const {
    return control("media/address", {})["address"].toString();
}

void Sandbox::killMediaServer() const {
    control("media/kill", {});
}

void Sandbox::startMediaServer() const {
    control("media/start", {});
}

// Uses blocking socket calls, so no handler of the test runs in the middle of a command.
QJsonDocument Sandbox::control(const QByteArray& command, const QJsonObject& fields) const {
    const QUrl server(plainUrl("/"));
    const QByteArray body = QJsonDocument(fields).toJson(QJsonDocument::Compact);
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(server.host(), server.port());
    require(socket.waitForConnected(patienceMs), "Cannot reach the sandbox: " + socket.errorString());
    // With "Connection: close" the end of the connection marks the end of the reply, and the loop
    // below needs no length.
    socket.write("POST /_sandbox/" + command + " HTTP/1.1\r\nConnection: close\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);

    QByteArray reply;
    while (socket.waitForReadyRead(patienceMs))
        reply += socket.readAll();
    require(reply.startsWith("HTTP/1.1 200"), "The sandbox refused a command: " + QString::fromUtf8(reply));
    // The slice still begins with the blank line, which the JSON parser skips as white space. A
    // reply without JSON gives a null document, which reads as an empty list or text.
    return QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n")));
}

}  // namespace support
