/*
 * Runs the client side of one RTMP connection over a non-blocking TCP socket, from the handshake
 * through the connect request to the streams that play on it. Incoming bytes go from `onReadable`
 * to `take`, which feeds `shakeHands` until both handshake packets are in and the chunk reader
 * afterwards; `handle` then sorts whole messages into control replies, commands and media for a
 * stream. Everything sent ends in `writeRaw`. `state_` only moves forward and `Ended` is final,
 * and since a send or a report can end the session, loops look at `isRunning` again on each round.
 */
#include "platform/media/rtmp/media_session.h"

#include <cmath>
#include <stdexcept>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QUrl>
#include <QtEndian>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "platform/base/event_loop.h"
#include "platform/base/log.h"
#include "platform/media/rtmp/amf0.h"

namespace platform {
namespace {

using namespace rtmp;

constexpr quint16 DEFAULT_PORT = 1935;
constexpr char PROTOCOL_VERSION = 3;
constexpr qsizetype HANDSHAKE_BYTES = 1536;
/// Where the random part of a handshake packet starts, after its time and its zeros.
constexpr qsizetype HANDSHAKE_RANDOM_AT = 8;
// One read takes at most 64 KiB, and the socket buffers four such pieces, 256 KiB.
constexpr qsizetype READ_PIECE = 64 << 10;
constexpr quint32 OUR_CHUNK_SIZE = 4096;
// 1 MiB of bytes that the socket has accepted but not yet passed on; `writeRaw` ends the session
// rather than go beyond it.
constexpr qint64 MAX_UNSENT = 1 << 20;
constexpr quint32 BUFFER_MILLISECONDS = 1000;
constexpr double CONNECT_TRANSACTION = 1;
/// A stream asked for by `play` with this start is live only.
constexpr double LIVE_ONLY = -1;
/// The report of a stream that the server would not make.
constexpr auto PLAY_FAILED = "NetStream.Play.Failed";

/// The chunk streams of what the client sends.
enum ChunkStreamId : quint32 { CONTROL_CHUNKS = 2, COMMAND_CHUNKS = 3, STREAM_CHUNKS = 8 };

// The numbers as they stand in the first two bytes of a user control message. An event that is not
// listed passes `onUserControl` without effect.
enum UserControlEvent : quint16 {
    STREAM_BEGIN = 0,
    STREAM_EOF = 1,
    STREAM_DRY = 2,
    SET_BUFFER_LENGTH = 3,
    STREAM_IS_RECORDED = 4,
    PING_REQUEST = 6,
    PING_RESPONSE = 7,
};

/// The bytes that each event of a user control message carries after its number.
const std::map<quint16, qsizetype> USER_CONTROL_BYTES = {
    {STREAM_BEGIN, 4},       {STREAM_EOF, 4},   {STREAM_DRY, 4},    {SET_BUFFER_LENGTH, 8},
    {STREAM_IS_RECORDED, 4}, {PING_REQUEST, 4}, {PING_RESPONSE, 4},
};

/// What the connect request tells the server about this client: its name, and the codecs that the
/// decoder takes, as the protocol's bit masks.
constexpr auto CLIENT_NAME = "Tirrasol/1.0";
constexpr int SOUND_MP3 = 0x0004, SOUND_NELLYMOSER_8K = 0x0020, SOUND_NELLYMOSER = 0x0040,
              SOUND_NELLYMOSER_16K = 0x0200, SOUND_AAC = 0x0400, SOUND_SPEEX = 0x0800;
// The masks add up to 0x0E64, which goes out as the number 3684.
constexpr int AUDIO_CODECS =
    SOUND_MP3 | SOUND_NELLYMOSER_8K | SOUND_NELLYMOSER | SOUND_NELLYMOSER_16K | SOUND_AAC | SOUND_SPEEX;
constexpr int VIDEO_SORENSON = 0x0004, VIDEO_H264 = 0x0080;
constexpr int VIDEO_CODECS = VIDEO_SORENSON | VIDEO_H264;
constexpr int CAPABILITIES = 15;
constexpr int VIDEO_FUNCTION_SEEK = 1;

// The bytes are copied out of the local variable, most significant first: 258 becomes 01 02.
QByteArray big16(quint16 number) {
    const quint16 big = qToBigEndian(number);
    return {reinterpret_cast<const char*>(&big), 2};
}

QByteArray big32(quint32 number) {
    const quint32 big = qToBigEndian(number);
    return {reinterpret_cast<const char*>(&big), 4};
}

// Reads four bytes without a look at the size, so the caller must have made sure that `at + 4`
// lies within `bytes`.
quint32 read32(const QByteArray& bytes, qsizetype at = 0) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

/// The application's name as the server knows it: the path of the address, with its query.
std::optional<QString> applicationOf(const QUrl& url) {
    // `port` gives 1935 when the address names none, so only an explicit port 0 is refused by the
    // last test.
    if (!url.isValid() || url.scheme() != "rtmp" || url.host().isEmpty() || url.port(DEFAULT_PORT) <= 0)
        return std::nullopt;
    // Drops the leading slash: the path /live/room with the query x=1 gives "live/room?x=1".
    QString application = url.path().mid(1);
    if (url.hasQuery())
        application += '?' + url.query();
    // An address that ends after the host, or after a single slash, names no application to
    // connect to.
    if (application.isEmpty())
        return std::nullopt;
    return application;
}

/// The information object of a reply or a status report: the last record after the transaction id, since a
/// reply to the connect request has the server's properties before it.
Value infoOf(const QList<Value>& values) {
    // Stops at index 2 because the name and the transaction id come before it. In a reply of
    // "_result", 1, properties, information, the search from the end finds index 3 first.
    for (qsizetype index = values.size() - 1; index >= 2; --index) {
        if (values[index].isRecord())
            return values[index];
    }
    return Value::record();
}

QString describe(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return "The server refused the connection";
    case QAbstractSocket::HostNotFoundError:
        return "The server was not found";
    case QAbstractSocket::SocketTimeoutError:
        return "The server did not answer in time";
    case QAbstractSocket::RemoteHostClosedError:
        return "The server hung up";
    default:
        return QString("Network error %1").arg(static_cast<int>(error));
    }
}

/// Whether `weak` points to `stream`. It holds even in the stream's destructor, where `weak` has expired.
bool isSame(const Weak<MediaStream>& weak, const MediaStream& stream) {
    const Weak<const Object> other = stream.weak_from_this();
    return !weak.owner_before(other) && !other.owner_before(weak);
}

}  // namespace

// Only the socket is let go. Its signals are cut before it is aborted, so no report leaves a
// session that is being destroyed.
MediaSession::~MediaSession() {
    dropSocket();
}

void MediaSession::init() {
    const QUrl url(address_, QUrl::StrictMode);
    const std::optional<QString> application = applicationOf(url);
    if (!application) {
        state_ = State::Ended;
        // Reported through the event loop and not from within `init`, so that no listener runs
        // while the session is still being set up.
        postToEventLoop({this, [this] {
                             report(MediaCode::CONNECT_FAILED, "error",
                                    "The address is not that of a media application");
                         }});
        return;
    }
    application_ = *application;
    // The socket belongs to the application, not to the session, so it can outlive the session
    // until its deferred deletion. `socket_` is a QPointer and turns null if the application
    // deletes the socket first.
    socket_ = new QTcpSocket(QCoreApplication::instance());
    // A full buffer stops Qt from reading on, and TCP then slows the server down instead of
    // letting memory grow.
    socket_->setReadBufferSize(4 * READ_PIECE);
    listen();
    timeout_.once(CONNECT_TIMEOUT, {this, &MediaSession::onTimeout});
    socket_->connectToHost(url.host(), quint16(url.port(DEFAULT_PORT)));
}

// The socket is both sender and receiver of these connections, which lets `dropSocket` cut them
// all with one disconnect.
void MediaSession::listen() {
    const auto on = [this](auto signal, void (MediaSession::*handler)()) {
        QObject::connect(socket_.data(), signal, socket_.data(),
                         [callback = Callback<>(this, handler)] { guarded(callback); });
    };
    on(&QTcpSocket::connected, &MediaSession::onSocketConnected);
    on(&QTcpSocket::readyRead, &MediaSession::onReadable);
    on(&QTcpSocket::disconnected, &MediaSession::onHangUp);
    on(&QTcpSocket::errorOccurred, &MediaSession::onSocketError);
}

void MediaSession::close() {
    if (!isRunning())
        return;
    end();
    postToEventLoop(
        {this, [this] { report(MediaCode::CONNECT_CLOSED, "status", "The connection was closed"); }});
}

void MediaSession::detach() {
    // Cleared before anything else, so that a report which `close` or `init` has already posted
    // finds no connection and goes nowhere. The streams are still told by `end`.
    connection_ = nullptr;
    end();
}

// The socket and the handshake.

void MediaSession::onSocketConnected() {
    if (state_ != State::Opening)
        return;
    state_ = State::Greeting;
    // Commands are small, and without this they could wait in the socket to be joined with later
    // ones.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The plain handshake: a time of 0, four zeros, and random bytes that the server is to echo.
    challenge_ = QByteArray(HANDSHAKE_BYTES, 0);
    // Fills 1528 bytes as 382 words of 32 bits. The first 8 bytes keep the zeros from the line
    // before.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(challenge_.data() + HANDSHAKE_RANDOM_AT),
                                          (HANDSHAKE_BYTES - HANDSHAKE_RANDOM_AT) / 4);
    // Version byte and packet go out together, 1537 bytes in all.
    writeRaw(PROTOCOL_VERSION + challenge_);
}

/// Linux takes back the quick acknowledgement after a while. Without it, each small reply of the server
/// waits for a delayed acknowledgement before its last piece comes, about 40 ms per command.
void MediaSession::answerPromptly() {
#ifdef TCP_QUICKACK
    const int on = 1;
    setsockopt(int(socket_->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

void MediaSession::onReadable() {
    // Both are held until the end of the method, since a handler reached through `take` may drop
    // the last other reference to either.
    const Ptr<MediaSession> self = share(this);
    const Ptr<MediaConnection> connection = share(connection_);
    // `take` can end the session and with it drop the socket, so both are looked at before every
    // read.
    while (isRunning() && socket_) {
        const QByteArray bytes = socket_->read(READ_PIECE);
        if (bytes.isEmpty())
            break;
        bytesIn_ += bytes.size();
        take(bytes);
    }
    // Once per signal and not per piece: the acknowledgement counts everything that the loop has
    // read.
    if (isRunning()) {
        acknowledge();
        answerPromptly();
    }
}

void MediaSession::onHangUp() {
    const Ptr<MediaSession> self = share(this);
    const Ptr<MediaConnection> connection = share(connection_);
    // What came before the hang-up may hold the reason for it.
    onReadable();
    if (isRunning())
        fail(describe(QAbstractSocket::RemoteHostClosedError));
}

void MediaSession::onSocketError() {
    if (!isRunning() || !socket_)
        return;
    // Qt announces a hang-up as an error too. It takes the same path as the signal for it, so that
    // bytes still in the buffer are read before the session ends.
    if (socket_->error() == QAbstractSocket::RemoteHostClosedError)
        return onHangUp();
    const Ptr<MediaSession> self = share(this);
    const Ptr<MediaConnection> connection = share(connection_);
    fail(describe(socket_->error()));
}

void MediaSession::onTimeout() {
    const Ptr<MediaConnection> connection = share(connection_);
    fail(describe(QAbstractSocket::SocketTimeoutError));
}

// Handshake packets have no chunk headers, so they are gathered apart from the chunk reader until
// the echo has been checked.
void MediaSession::take(QByteArrayView bytes) {
    if (state_ == State::Greeting || state_ == State::Echo) {
        handshake_.append(bytes);
        return shakeHands();
    }
    reader_.append(bytes);
    drain();
}

void MediaSession::shakeHands() {
    if (state_ == State::Greeting) {
        // Bytes may come in any split. With 1000 there is nothing to do yet; the next piece is
        // appended and the test made again.
        if (handshake_.size() < 1 + HANDSHAKE_BYTES)
            return;
        if (handshake_[0] != PROTOCOL_VERSION)
            return fail("The server speaks another version of the protocol");
        QByteArray echo = handshake_.mid(1, HANDSHAKE_BYTES);
        // Bytes 4 to 7 are set to zero in the copy that goes back, while the server's time before
        // them and its random part after them return unchanged.
        echo.replace(4, 4, big32(0));
        writeRaw(echo);
        handshake_.remove(0, 1 + HANDSHAKE_BYTES);
        // No return here: the echo may already be in the buffer behind the greeting, and no
        // further signal would come for it.
        state_ = State::Echo;
    }
    if (handshake_.size() < HANDSHAKE_BYTES)
        return;
    const auto random = [](const QByteArray& packet) {
        return QByteArrayView(packet).sliced(HANDSHAKE_RANDOM_AT, HANDSHAKE_BYTES - HANDSHAKE_RANDOM_AT);
    };
    // Only the random part must match, since a server may write times of its own into the first 8
    // bytes.
    if (random(handshake_) != random(challenge_))
        return fail("The server did not echo the handshake");
    // The server may send its first messages in the same piece as its echo. They are kept here and
    // given to the chunk reader once the connect request is out.
    const QByteArray rest = handshake_.mid(HANDSHAKE_BYTES);
    handshake_ = {};
    challenge_ = {};
    state_ = State::Connecting;
    sendConnect();
    reader_.append(rest);
    drain();
}

void MediaSession::sendConnect() {
    sendControl(SET_CHUNK_SIZE, big32(OUR_CHUNK_SIZE));
    // Only after the announcement has been written, because the server cuts chunks at the new size
    // from that message on.
    writer_.setChunkSize(OUR_CHUNK_SIZE);
    const Value command = Value::record({
        {"app", application_},
        {"flashVer", CLIENT_NAME},
        {"tcUrl", address_},
        {"fpad", false},
        {"capabilities", CAPABILITIES},
        {"audioCodecs", AUDIO_CODECS},
        {"videoCodecs", VIDEO_CODECS},
        {"videoFunction", VIDEO_FUNCTION_SEEK},
        {"objectEncoding", 0},
    });
    sendCommand(0, QList<Value>{"connect", CONNECT_TRANSACTION, command} + arguments_);
}

// The messages of the server.

void MediaSession::drain() {
    while (isRunning()) {
        const std::optional<Message> message = reader_.next();
        if (!message)
            break;
        handle(*message);
    }
    // Looked at only when no message is left, so those that came whole before the broken part are
    // still handled.
    if (isRunning() && reader_.failed())
        fail(reader_.error());
}

void MediaSession::handle(const Message& message) {
    const QByteArray& body = message.body;
    switch (message.type) {
    case WINDOW_ACK_SIZE:
        if (body.size() < 4)
            return fail("A control message is too short");
        ackWindow_ = read32(body);
        return;
    case SET_PEER_BANDWIDTH:
        // Four bytes of window size and one for the kind of limit, which is not used here.
        if (body.size() < 5)
            return fail("A control message is too short");
        // Answered only when the window changes, so a server that repeats itself draws no further
        // replies.
        if (read32(body) != peerWindow_) {
            peerWindow_ = read32(body);
            sendControl(WINDOW_ACK_SIZE, big32(peerWindow_));
        }
        return;
    case USER_CONTROL:
        return onUserControl(body);
    case COMMAND:
        return onCommand(message, 0);
    case COMMAND_AMF3:
        return onCommand(message, 1);
    case AUDIO:
    case VIDEO:
    case DATA:
    case DATA_AMF3:
        break;
    default:
        // Acknowledgements, shared objects and aggregates: this client has no use for them.
        return;
    }

    const Ptr<MediaStream> stream = streamWithId(message.streamId);
    // Media for an unknown id is dropped in silence. The server may go on sending for a while
    // after `closeStream` has removed the stream.
    if (!stream)
        return;
    stream->bytesLoaded_ += body.size();
    if (message.type == VIDEO)
        stream->onVideo(body, message.timestamp);
    else if (message.type == AUDIO)
        stream->onAudio(body, message.timestamp);
    else
        onData(*stream, message, message.type == DATA_AMF3 ? 1 : 0);
}

void MediaSession::onUserControl(const QByteArray& body) {
    if (body.size() < 2)
        return fail("A user control message is too short");
    const auto event = qFromBigEndian<quint16>(body.constData());
    const QByteArray data = body.mid(2);
    const auto known = USER_CONTROL_BYTES.find(event);
    if (known != USER_CONTROL_BYTES.end() && data.size() < known->second)
        return fail("A user control message is too short");
    // The table asks for 4 bytes with this event, so `first(4)` stays within `data`. The server
    // gets its own bytes back.
    if (event == PING_REQUEST)
        sendUserControl(PING_RESPONSE, data.first(4));
    // The begin, the end and the kind of a stream come with its status reports as well, which are what the
    // callers act on.
}

void MediaSession::onCommand(const Message& message, qsizetype skip) {
    // An AMF3 command has one byte ahead of its AMF0 values. The minimum turns an empty body into
    // an empty view, where skipping a byte would go past the end.
    const auto values = readAmf0(QByteArrayView(message.body).sliced(std::min(skip, message.body.size())));
    if (!values || values->isEmpty())
        return fail("The server sent a malformed command");
    const QString name = values->at(0).toText();
    const double transaction = values->value(1).toNumber();
    const Value info = infoOf(*values);

    // A command on a stream's own id concerns that stream alone; replies to requests are looked
    // for on id 0 below.
    if (message.streamId != 0) {
        const Ptr<MediaStream> stream = streamWithId(message.streamId);
        if (!stream)
            return;
        stream->bytesLoaded_ += message.body.size();
        if (name == "onStatus")
            stream->onStatus(info["code"].toText(), info["level"].toText(), info["description"].toText());
        return;
    }
    if (name == "_result" || name == "_error") {
        const bool accepted = name == "_result";
        // Later requests count from 2, so number 1 cannot be mistaken for one of them. A second
        // reply to connect finds another state and is ignored.
        if (transaction == CONNECT_TRANSACTION && state_ == State::Connecting)
            return onConnectReply(accepted, info);
        // Not a number would match whichever request comes first, since it is neither less nor more.
        if (!std::isnan(transaction) && creating_.contains(transaction))
            return onCreateStreamReply(transaction, accepted, *values);
    } else if (name == "onStatus") {
        report(info["code"].toText(), info["level"].toText(), info["description"].toText());
    } else if (name == "close") {
        fail("The server closed the connection");
    }
}

void MediaSession::onData(MediaStream& stream, const Message& message, qsizetype skip) {
    auto values = readAmf0(QByteArrayView(message.body).sliced(std::min(skip, message.body.size())));
    if (!values || values->isEmpty())
        return fail("The server sent a malformed data message");
    // A publisher's metadata may come through still wrapped in the command that set it.
    if (values->first().toText() == "@setDataFrame" && values->size() > 1)
        values->removeFirst();
    // With "@setDataFrame", "onMetaData" and a record, the wrapper is gone by now: the name is
    // "onMetaData" and the record alone is left in `values`.
    const QString name = values->takeFirst().toText();
    stream.onData(name, *values);
}

void MediaSession::onConnectReply(bool accepted, const Value& info) {
    const QString description = info["description"].toText();
    if (accepted) {
        // Set before the report, so that a listener may call `play` from within it.
        state_ = State::Connected;
        timeout_.stop();
        return report(MediaCode::CONNECT_SUCCESS, "status", description);
    }
    const QString code = info["code"].toText();
    const QString level = info["level"].toText();
    // The session ends before the two reports, first the reason and then the closing, so a
    // listener already finds it no longer connected.
    end();
    report(code.isEmpty() ? MediaCode::CONNECT_REJECTED : code, level.isEmpty() ? "error" : level,
           description);
    report(MediaCode::CONNECT_CLOSED, "status", description);
}

void MediaSession::onCreateStreamReply(double transaction, bool accepted, const QList<Value>& values) {
    // Taking the entry out means that a repeated reply to the same transaction finds nothing.
    const Ptr<MediaStream> stream = creating_.extract(transaction).mapped().lock();
    const double number = values.value(3).toNumber();
    // Written as a negated whole so that a missing id that reads as not a number fails as well.
    // What passes is a whole number from 1 to 4294967295, which makes the cast below exact.
    if (accepted && !(number >= 1 && number <= 0xFFFFFFFF && number == std::floor(number)))
        return fail("The server gave a stream an id that cannot be used");
    const quint32 id = accepted ? quint32(number) : 0;
    // A server may give every stream of a connection the same id, when it plays only one at a time.
    const bool taken = streams_.contains(id);
    // The stream was closed or destroyed while it waited. The server has made its half all the
    // same and is told to delete it, unless a playing stream has the same id.
    if (!stream) {
        if (accepted && !taken)
            sendCommand(0, {"deleteStream", 0, nullptr, id});
        return;
    }
    if (!accepted || taken) {
        stream->session_.reset();
        return stream->onStatus(PLAY_FAILED, "error",
                                accepted ? "The server plays no further stream on this connection"
                                         : infoOf(values)["description"].toText());
    }
    stream->streamId_ = id;
    // Entered before `play` goes out. If that send ends the session, `releaseStreams` finds the
    // stream here, and the sends that follow do nothing.
    streams_[id] = stream;
    sendCommand(id, {"play", 0, nullptr, stream->name_, LIVE_ONLY});
    sendUserControl(SET_BUFFER_LENGTH, big32(id) + big32(BUFFER_MILLISECONDS));
    // A choice made while the id was still unknown sent nothing, because `owns` was false, so it
    // is passed on now.
    receiveAudio(*stream);
}

void MediaSession::acknowledge() {
    // A window of 0 means that the server has set none. With a window of 1000, a count of 1200 is
    // acknowledged and the next one is due at 2200.
    if (ackWindow_ == 0 || bytesIn_ - acknowledged_ < ackWindow_)
        return;
    acknowledged_ = bytesIn_;
    // The count wraps at 32 bits, as the protocol has it.
    sendControl(ACKNOWLEDGEMENT, big32(quint32(bytesIn_)));
}

// The streams.

void MediaSession::play(MediaStream& stream, const QString& name) {
    if (!isConnected())
        throw std::runtime_error("The media connection is not open");
    const double transaction = nextTransaction_++;
    // Entered before the request is sent, so that a failing send still reaches this stream through
    // `releaseStreams`.
    creating_[transaction] = share(&stream);
    stream.session_ = share(this);
    stream.name_ = name;
    sendCommand(0, {"createStream", transaction, nullptr});
}

void MediaSession::closeStream(MediaStream& stream) {
    for (auto& [transaction, waiting] : creating_) {
        // Only the reference is emptied and the transaction stays. When its reply comes,
        // `onCreateStreamReply` still recognizes it and can delete the stream on the server.
        if (isSame(waiting, stream))
            waiting.reset();
    }
    if (!owns(stream))
        return;
    const quint32 id = stream.streamId_;
    // Removed before the two commands, so that a send which ends the session tells this stream
    // nothing more. A second call stops at `owns`.
    streams_.erase(id);
    sendCommand(id, {"closeStream", 0, nullptr});
    sendCommand(0, {"deleteStream", 0, nullptr, id});
}

void MediaSession::receiveAudio(const MediaStream& stream) {
    if (owns(stream))
        sendCommand(stream.streamId_, {"receiveAudio", 0, nullptr, stream.receiveAudio_});
}

Ptr<MediaStream> MediaSession::streamWithId(quint32 id) const {
    const auto found = streams_.find(id);
    return found == streams_.end() ? nullptr : found->second.lock();
}

// The id alone proves nothing, since a closed stream keeps its number and the server may give it
// to another. The entry must point to this very stream.
bool MediaSession::owns(const MediaStream& stream) const {
    const auto found = streams_.find(stream.streamId_);
    return stream.streamId_ != 0 && found != streams_.end() && isSame(found->second, stream);
}

// Sending.

void MediaSession::writeRaw(const QByteArray& bytes) {
    if (!socket_)
        return;
    // Answers to a server that sends but never reads would pile up without end.
    if (socket_->bytesToWrite() + bytes.size() > MAX_UNSENT)
        return fail("The server does not take what is sent to it");
    // Counts what the socket has taken into its buffer, which may not have left yet.
    if (socket_->write(bytes) > 0)
        bytesOut_ += bytes.size();
}

void MediaSession::send(quint32 chunkStreamId, const Message& message) {
    writeRaw(writer_.write(chunkStreamId, message));
}

void MediaSession::sendCommand(quint32 streamId, const QList<Value>& values) {
    // Connection commands and stream commands go over separate chunk streams, 3 and 8; the message
    // itself carries the stream id.
    send(streamId == 0 ? COMMAND_CHUNKS : STREAM_CHUNKS, {COMMAND, streamId, 0, writeAmf0(values)});
}

void MediaSession::sendControl(quint8 type, const QByteArray& body) {
    send(CONTROL_CHUNKS, {type, 0, 0, body});
}

void MediaSession::sendUserControl(quint16 event, const QByteArray& data) {
    sendControl(USER_CONTROL, big16(event) + data);
}

// The end.

void MediaSession::fail(const QString& reason) {
    // Read before `end` changes the state, as it decides whether the listener hears of a closed
    // connection or of one that never came about.
    const bool wasConnected = isConnected();
    end();
    report(wasConnected ? MediaCode::CONNECT_CLOSED : MediaCode::CONNECT_FAILED,
           wasConnected ? "status" : "error", reason);
}

void MediaSession::end() {
    // Makes a second call harmless, for instance `detach` after a failure.
    if (!isRunning())
        return;
    state_ = State::Ended;
    timeout_.stop();
    dropSocket();
    releaseStreams();
}

void MediaSession::releaseStreams() {
    std::vector<Weak<MediaStream>> streams;
    // Both maps are emptied first, so `owns` is false for every stream from here on. Entries left
    // empty by `closeStream` fail to lock below and are passed over.
    for (const auto& entry : std::exchange(creating_, {}))
        streams.push_back(entry.second);
    for (const auto& entry : std::exchange(streams_, {}))
        streams.push_back(entry.second);
    const Weak<MediaSession> self = share(this);
    for (const Weak<MediaStream>& weak : streams) {
        // Told through the event loop, so that no stream handler runs while the session is still
        // being taken down.
        if (const Ptr<MediaStream> stream = weak.lock())
            postToEventLoop({stream, [target = stream.get(), self] { target->onConnectionGone(self); }});
    }
}

void MediaSession::dropSocket() {
    if (QTcpSocket* socket = socket_.data()) {
        socket_ = nullptr;
        // Comes before `abort`, which would otherwise emit `disconnected` and lead back into
        // `onHangUp`.
        QObject::disconnect(socket, nullptr, socket, nullptr);
        // Not at once: this may run inside one of the socket's own signals.
        socket->abort();
        socket->deleteLater();
    }
}

void MediaSession::report(const QString& code, const QString& level, const QString& description) {
    if (!connection_)
        return;
    const Ptr<MediaSession> self = share(this);
    const Ptr<MediaConnection> connection = share(connection_);
    connection->dispatch(MediaStatusEvent(code, level, description));
}

}  // namespace platform
