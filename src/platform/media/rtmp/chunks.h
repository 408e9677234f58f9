// The framing of the live-media protocol: messages cut into chunks and interleaved over one socket.
#pragma once

#include <map>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform::rtmp {

/// The kinds of message that the client knows.
enum MessageType : quint8 {
    SET_CHUNK_SIZE = 1,
    ABORT = 2,
    ACKNOWLEDGEMENT = 3,
    USER_CONTROL = 4,
    WINDOW_ACK_SIZE = 5,
    SET_PEER_BANDWIDTH = 6,
    AUDIO = 8,
    VIDEO = 9,
    DATA_AMF3 = 15,
    COMMAND_AMF3 = 17,
    DATA = 18,
    COMMAND = 20,
};

struct Message {
    quint8 type = 0;
    quint32 streamId = 0;
    quint32 timestamp = 0;
    QByteArray body;
};

/// What a peer may make the reader hold. A message may have at most `MAX_MESSAGE_BYTES`; all messages
/// that are still being put together at most `MAX_BYTES_IN_FLIGHT`; and it may use at most
/// `MAX_CHUNK_STREAMS` chunk streams.
inline constexpr quint32 MAX_MESSAGE_BYTES = 8 << 20;
inline constexpr quint64 MAX_BYTES_IN_FLIGHT = 16 << 20;
inline constexpr int MAX_CHUNK_STREAMS = 64;
/// Chunk sizes run from 1 to this; a chunk can never be longer than a message.
inline constexpr quint32 MAX_CHUNK_SIZE = 0xFFFFFF;
inline constexpr quint32 DEFAULT_CHUNK_SIZE = 128;

/// Puts messages back together from the bytes as they come. It applies Set Chunk Size and Abort itself and
/// hands out every other message.
///
/// Input that breaks the protocol or the limits stops it for good: `error` then says why.
class ChunkReader {
public:
    void append(QByteArrayView bytes);
    /// The next complete message, or nothing until more bytes come.
    std::optional<Message> next();

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }
    quint32 chunkSize() const { return chunkSize_; }

private:
    struct ChunkStream {
        Message message;  ///< The header of the latest message, and the body as far as it has come.
        quint32 length = 0;
        quint32 delta = 0;
        bool extended = false;  ///< The latest header had a four-byte timestamp.
        bool assembling = false;
    };

    bool readHeader();
    void readPayload();
    std::optional<Message> complete(ChunkStream& stream);
    bool control(const Message& message);
    bool startMessage(ChunkStream& stream);
    void forget(ChunkStream& stream);
    bool fail(const QString& error);

    QByteArray input_;
    qsizetype at_ = 0;
    quint32 chunkSize_ = DEFAULT_CHUNK_SIZE;
    std::map<quint32, ChunkStream> streams_;
    quint64 inFlight_ = 0;
    /// The chunk stream whose payload is being read, and how much of this chunk is still to come.
    ChunkStream* current_ = nullptr;
    quint32 chunkLeft_ = 0;
    QString error_;
};

/// Cuts messages into chunks: a full header first, then continuation chunks.
class ChunkWriter {
public:
    QByteArray write(quint32 chunkStreamId, const Message& message) const;
    /// Applies to the messages written after the Set Chunk Size message that announced it.
    void setChunkSize(quint32 size) { chunkSize_ = size; }

private:
    quint32 chunkSize_ = DEFAULT_CHUNK_SIZE;
};

}  // namespace platform::rtmp
