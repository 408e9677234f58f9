/*
 * Rebuilds messages from interleaved chunks, and cuts messages into chunks for sending. `append`
 * collects raw bytes; `next` alternates between a header and its chunk's payload until a message
 * is whole or the input runs out. Each chunk stream remembers its latest header, because shorter
 * headers leave out what they share with it. The reader's position outlasts a call, so the bytes
 * may arrive split at any point.
 */
#include "platform/media/rtmp/chunks.h"

#include <algorithm>

#include <QtEndian>

namespace platform::rtmp {
namespace {

constexpr quint32 STAMP_ESCAPE = 0xFFFFFF;
/// The header bytes after the chunk stream id, by header type.
constexpr qsizetype HEADER_BYTES[] = {11, 7, 3, 0};

quint32 read24(const uchar* bytes) {
    return quint32(bytes[0]) << 16 | quint32(bytes[1]) << 8 | bytes[2];
}

void append24(QByteArray& bytes, quint32 number) {
    bytes.append(char(number >> 16)).append(char(number >> 8)).append(char(number));
}

void append32(QByteArray& bytes, quint32 number) {
    bytes.append(char(number >> 24));
    append24(bytes, number);
}

// The low six bits hold ids from 2 to 63; 0 and 1 there announce one or two more bytes. Id 400
// with type 0 gives 01 50 01, as 400 - 64 is 0x150 and its low byte goes first. Ids must lie from
// 2 to 65599.
void appendBasicHeader(QByteArray& bytes, int type, quint32 chunkStreamId) {
    const char kind = char(type << 6);
    if (chunkStreamId < 64) {
        bytes.append(char(kind | chunkStreamId));
    } else if (chunkStreamId < 320) {
        bytes.append(kind).append(char(chunkStreamId - 64));
    } else {
        const quint32 rest = chunkStreamId - 64;
        bytes.append(char(kind | 1)).append(char(rest)).append(char(rest >> 8));
    }
}

}  // namespace

void ChunkReader::append(QByteArrayView bytes) {
    if (!failed())
        input_.append(bytes);
}

std::optional<Message> ChunkReader::next() {
    while (!failed()) {
        if (!current_) {
            if (!readHeader())
                break;
            continue;
        }
        readPayload();
        if (chunkLeft_ > 0)
            break;
        ChunkStream& stream = *std::exchange(current_, nullptr);
        // At a chunk size of 128, a message of 300 bytes goes round again after 128 and 256 bytes.
        if (quint32(stream.message.body.size()) < stream.length)
            continue;
        if (auto message = complete(stream))
            return message;
    }
    // Bytes already read are dropped only here, so callers should go on until `next` returns
    // nothing.
    input_.remove(0, at_);
    at_ = 0;
    return std::nullopt;
}

// False means that bytes are missing or that the input is broken. Until the header is there in
// full, neither `at_` nor a stream changes, so the next try starts again at its first byte.
bool ChunkReader::readHeader() {
    const qsizetype available = input_.size() - at_;
    const auto* bytes = reinterpret_cast<const uchar*>(input_.constData()) + at_;
    if (available < 1)
        return false;
    const int type = bytes[0] >> 6;
    quint32 id = bytes[0] & 0x3F;
    qsizetype size = 1;
    if (id < 2) {
        size = id == 0 ? 2 : 3;
        if (available < size)
            return false;
        id = 64 + bytes[1] + (id == 1 ? quint32(bytes[2]) << 8 : 0);
    }

    const auto known = streams_.find(id);
    if (known == streams_.end()) {
        // Shorter headers build on an earlier one. This check also ensures that `known` is valid
        // where a type 3 header uses it below.
        if (type != 0)
            return fail("A chunk stream began without a full header");
        if (streams_.size() >= MAX_CHUNK_STREAMS)
            return fail("Too many chunk streams are in use");
    }
    const uchar* fields = bytes + size;
    size += HEADER_BYTES[type];
    if (available < size)
        return false;
    quint32 stamp = type < 3 ? read24(fields) : 0;
    // A continuation repeats the four-byte timestamp of the header before it.
    const bool extended = type < 3 ? stamp == STAMP_ESCAPE : known->second.extended;
    if (extended) {
        if (available < size + 4)
            return false;
        stamp = qFromBigEndian<quint32>(bytes + size);
        size += 4;
    }

    ChunkStream& stream = streams_[id];
    if (type < 3 && stream.assembling)
        return fail("A message began before the last one of its chunk stream ended");
    Message& message = stream.message;
    // A full header's timestamp also becomes the step: 1000, then a type 1 header with 40, then a
    // type 3 that starts a message give 1000, 1040 and 1080.
    if (type == 0) {
        message.timestamp = stream.delta = stamp;
        message.streamId = qFromLittleEndian<quint32>(fields + 7);
    } else if (type < 3) {
        message.timestamp += stream.delta = stamp;
    } else if (!stream.assembling) {
        message.timestamp += stream.delta;
    }
    if (type < 2) {
        stream.length = read24(fields + 3);
        message.type = fields[6];
    }
    if (type < 3)
        stream.extended = extended;
    at_ += size;

    if (!stream.assembling && !startMessage(stream))
        return false;
    // Map entries stay in place when others are added, so the pointer holds until the chunk is
    // read or `fail` clears it.
    current_ = &stream;
    chunkLeft_ = std::min(chunkSize_, stream.length - quint32(message.body.size()));
    return true;
}

bool ChunkReader::startMessage(ChunkStream& stream) {
    if (stream.length > MAX_MESSAGE_BYTES)
        return fail(QString("A message of %1 bytes is too long").arg(stream.length));
    if (inFlight_ + stream.length > MAX_BYTES_IN_FLIGHT)
        return fail("The unfinished messages would take too much memory");
    stream.assembling = true;
    stream.message.body = {};
    // The announced length counts in full before its bytes have come.
    inFlight_ += stream.length;
    return true;
}

void ChunkReader::readPayload() {
    const auto count = std::min<qsizetype>(chunkLeft_, input_.size() - at_);
    current_->message.body.append(input_.constData() + at_, count);
    at_ += count;
    chunkLeft_ -= quint32(count);
}

std::optional<Message> ChunkReader::complete(ChunkStream& stream) {
    // Copied before `forget` empties the body; the copy also outlives the stream, which a failing
    // `control` destroys.
    Message message = stream.message;
    forget(stream);
    if (message.type != SET_CHUNK_SIZE && message.type != ABORT)
        return message;
    control(message);
    return std::nullopt;
}

bool ChunkReader::control(const Message& message) {
    if (message.body.size() < 4)
        return fail("A control message is too short");
    const auto number = qFromBigEndian<quint32>(message.body.constData());
    if (message.type == SET_CHUNK_SIZE) {
        if (number == 0 || number > MAX_CHUNK_SIZE)
            return fail(QString("A chunk size of %1 bytes cannot be used").arg(number));
        chunkSize_ = number;
    } else if (const auto aborted = streams_.find(number); aborted != streams_.end()) {
        forget(aborted->second);
    }
    return true;
}

void ChunkReader::forget(ChunkStream& stream) {
    // Abort may name an idle stream, whose length has already been given back.
    if (stream.assembling)
        inFlight_ -= stream.length;
    stream.assembling = false;
    stream.message.body = {};
}

// `error` must not be empty, since `failed` tests for that. References to chunk streams are dead
// afterwards, so callers return at once.
bool ChunkReader::fail(const QString& error) {
    error_ = error;
    input_ = {};
    streams_.clear();
    current_ = nullptr;
    return false;
}

// At size 128, a body of 300 bytes on chunk stream 3 becomes 12 header bytes and three chunks of
// 128, 128 and 44, the last two led by one byte each: 314 bytes.
QByteArray ChunkWriter::write(quint32 chunkStreamId, const Message& message) const {
    // 0xFFFFFF itself needs the long form too, because in three bytes it is the escape.
    const bool extended = message.timestamp >= STAMP_ESCAPE;
    QByteArray bytes;
    appendBasicHeader(bytes, 0, chunkStreamId);
    append24(bytes, extended ? STAMP_ESCAPE : message.timestamp);
    append24(bytes, quint32(message.body.size()));
    bytes.append(char(message.type));
    const quint32 streamId = qToLittleEndian(message.streamId);
    bytes.append(reinterpret_cast<const char*>(&streamId), 4);

    for (qsizetype at = 0;;) {
        if (extended)
            append32(bytes, message.timestamp);
        const qsizetype count = std::min<qsizetype>(chunkSize_, message.body.size() - at);
        bytes.append(message.body.constData() + at, count);
        at += count;
        // Tested after writing, so an empty body still gets its header.
        if (at >= message.body.size())
            return bytes;
        appendBasicHeader(bytes, 3, chunkStreamId);
    }
}

}  // namespace platform::rtmp
