/*
 * Builds chunk streams byte by byte and checks that ChunkReader turns them into the right messages
 * or fails for good. The small helpers write single fields, the header builders join them, and the
 * tests glue headers and body pieces into whole streams. Nearly all input goes through read(),
 * which feeds two readers in different portions and compares them. ChunkWriter is held against the
 * same handmade bytes first, and then against the reader.
 */
#include <QRandomGenerator>

#include "platform/media/rtmp/chunks.h"
#include "support/testing.h"

namespace platform::rtmp {

bool operator==(const Message& a, const Message& b) {
    return a.type == b.type && a.streamId == b.streamId && a.timestamp == b.timestamp && a.body == b.body;
}

// gtest finds this through the namespace of its argument, so it has to stay outside the unnamed
// namespace below. Eight bytes of the body are enough to tell messages apart without flooding a
// failure report.
void PrintTo(const Message& message, std::ostream* out) {
    *out << "{type " << int(message.type) << ", stream " << message.streamId << ", time " << message.timestamp
         << ", " << message.body.size() << " bytes: " << message.body.left(8).toHex().toStdString() << "}";
}

namespace {

// Writes the low bytes of the number, highest first: big(300, 3) gives 00 01 2C. Bits above the
// given size are dropped.
QByteArray big(quint64 number, int size) {
    QByteArray bytes;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes.append(char(number >> shift));
    return bytes;
}

// The header type takes the top two bits and the chunk stream id the other six. There 0 announces
// one more byte and 1 announces two, so ids from 64 on are stored less 64. Type 3 on stream 400
// gives C1 50 01, as 400 - 64 is 0x150 and the low byte goes first.
QByteArray basicHeader(int type, quint32 chunkStream) {
    if (chunkStream < 64)
        return big(type << 6 | chunkStream, 1);
    if (chunkStream < 320)
        return big(type << 6, 1) + big(chunkStream - 64, 1);
    return big(type << 6 | 1, 1) + big((chunkStream - 64) & 0xFF, 1) + big((chunkStream - 64) >> 8, 1);
}

// A time that does not fit three bytes is written as FFFFFF, which sends the reader to the
// extended field.
QByteArray stamp(quint32 time) {
    return big(std::min(time, 0xFFFFFFu), 3);
}

// The bound includes 0xFFFFFF itself: that value in the short field already means that four more
// bytes follow.
QByteArray extended(quint32 time) {
    return time >= 0xFFFFFF ? big(time, 4) : QByteArray();
}

/// A header of each type, written out by hand.
QByteArray full(quint32 chunkStream, quint32 time, quint32 length, quint8 type, quint32 streamId) {
    // The message stream id goes low byte first, unlike the length and the time, so the bytes of
    // big() are turned round.
    QByteArray streamBytes = big(streamId, 4);
    std::reverse(streamBytes.begin(), streamBytes.end());
    return basicHeader(0, chunkStream) + stamp(time) + big(length, 3) + big(type, 1) + streamBytes +
           extended(time);
}
// Leaves out the message stream id, which carries over from the header before, and gives the time
// as a difference.
QByteArray sameStream(quint32 chunkStream, quint32 delta, quint32 length, quint8 type) {
    return basicHeader(1, chunkStream) + stamp(delta) + big(length, 3) + big(type, 1) + extended(delta);
}
QByteArray sameLength(quint32 chunkStream, quint32 delta) {
    return basicHeader(2, chunkStream) + stamp(delta) + extended(delta);
}
// Carries no fields of its own. It either goes on with an unfinished message or starts a new one
// with the last length, type and delta. Where the earlier header had an extended time, the same
// value must be passed here to be repeated.
QByteArray continuation(quint32 chunkStream, quint32 repeatedTime = 0) {
    return basicHeader(3, chunkStream) + extended(repeatedTime);
}

// The pattern repeats after 26 bytes, which does not divide 128, so chunks that are swapped or
// lost change the body.
QByteArray payload(int size, char first = 'a') {
    QByteArray bytes(size, 0);
    for (int index = 0; index < size; ++index)
        bytes[index] = char(first + index % 26);
    return bytes;
}

QByteArray setChunkSize(quint32 size) {
    return full(2, 0, 4, SET_CHUNK_SIZE, 0) + big(size, 4);
}

// Stops when next() has nothing to give. That may mean missing bytes or a failure, so callers that
// care must ask failed() as well.
QList<Message> readAll(ChunkReader& reader) {
    QList<Message> messages;
    while (auto message = reader.next())
        messages.append(*message);
    return messages;
}

/// Reads the bytes twice, at once and one by one, and checks that both ways agree.
QList<Message> read(const QByteArray& bytes, bool* failed = nullptr) {
    ChunkReader whole, trickle;
    whole.append(bytes);
    const QList<Message> messages = readAll(whole);
    QList<Message> trickled;
    // Single bytes split the input at every possible place, also inside headers and extended
    // times, where a reader must wait without losing its position.
    for (const char byte : bytes) {
        trickle.append(QByteArrayView(&byte, 1));
        trickled += readAll(trickle);
    }
    EXPECT_EQ(messages, trickled);
    EXPECT_EQ(whole.failed(), trickle.failed()) << whole.error().toStdString();
    if (failed)
        *failed = whole.failed();
    return messages;
}

TEST(ChunkReader, PutsMessagesBackTogether) {
    const QByteArray long300 = payload(300), long200 = payload(200, 'A');
    const quint32 late = 0x01000000;
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<Message> messages;
    };
    // Bodies are cut at 128 bytes, the chunk size in force until a SET_CHUNK_SIZE arrives. In the
    // case with deltas the times run 1000, 1000 + 20 = 1020, then 1040 because the bare header
    // repeats the 20, then 1040 + 5 = 1045. SET_CHUNK_SIZE and ABORT act on the reader and are
    // missing from the expected lists. The body of the ABORT names chunk stream 4, whose half-read
    // message is dropped.
    const Case cases[] = {
        {"a message over three chunks",
         full(4, 7, 300, VIDEO, 1) + long300.first(128) + continuation(4) + long300.sliced(128, 128) +
             continuation(4) + long300.sliced(256),
         {{VIDEO, 1, 7, long300}}},
        {"extended timestamps, repeated on the continuation",
         full(4, late, 200, VIDEO, 1) + long200.first(128) + continuation(4, late) + long200.sliced(128),
         {{VIDEO, 1, late, long200}}},
        {"each header type, with deltas",
         full(5, 1000, 3, AUDIO, 1) + "abc" + sameLength(5, 20) + "def" + continuation(5) + "ghi" +
             sameStream(5, 5, 2, VIDEO) + "jk" + sameLength(5, 0xFFFFFF) + "lm" + continuation(5, 0xFFFFFF) +
             "no",
         {{AUDIO, 1, 1000, "abc"},
          {AUDIO, 1, 1020, "def"},
          {AUDIO, 1, 1040, "ghi"},
          {VIDEO, 1, 1045, "jk"},
          {VIDEO, 1, 1045 + 0xFFFFFF, "lm"},
          {VIDEO, 1, 1045 + 2 * 0xFFFFFF, "no"}}},
        {"a chunk size change between messages",
         full(4, 0, 200, VIDEO, 1) + long200.first(128) + continuation(4) + long200.sliced(128) +
             setChunkSize(256) + full(4, 0, 300, VIDEO, 1) + long300.first(256) + continuation(4) +
             long300.sliced(256),
         {{VIDEO, 1, 0, long200}, {VIDEO, 1, 0, long300}}},
        {"interleaved chunk streams",
         full(4, 0, 200, VIDEO, 1) + long200.first(128) + full(6, 3, 2, DATA, 2) + "xy" + continuation(4) +
             long200.sliced(128),
         {{DATA, 2, 3, "xy"}, {VIDEO, 1, 0, long200}}},
        {"an aborted message",
         full(4, 0, 200, VIDEO, 1) + long200.first(128) + full(2, 0, 4, ABORT, 0) + big(4, 4) +
             full(4, 9, 1, VIDEO, 1) + "z",
         {{VIDEO, 1, 9, "z"}}},
        {"two- and three-byte chunk stream ids, and an empty message",
         full(74, 0, 1, DATA, 1) + "a" + full(400, 0, 130, DATA, 1) + long300.first(128) + continuation(400) +
             long300.sliced(128, 2) + full(65599, 0, 0, DATA, 1),
         {{DATA, 1, 0, "a"}, {DATA, 1, 0, long300.first(130)}, {DATA, 1, 0, ""}}},
    };
    for (const Case& test : cases) {
        // Starts as true so that the check below also notices if read() never sets it.
        bool failed = true;
        EXPECT_EQ(read(test.bytes, &failed), test.messages) << test.name;
        EXPECT_FALSE(failed) << test.name;
    }
}

TEST(ChunkReader, StopsForGoodAtInputThatBreaksTheRulesOrTheLimits) {
    QByteArray tooManyStreams;
    for (quint32 id = 3; id < 3 + MAX_CHUNK_STREAMS + 1; ++id)
        tooManyStreams += full(id, 0, 1, DATA, 1) + "x";
    // Three messages announce 7 MiB each, 21 MiB together, but send just 128 bytes each. A refusal
    // can thus rest only on the announced lengths, not on the bytes received.
    QByteArray tooMuchInFlight;
    for (quint32 id = 4; id < 7; ++id)
        tooMuchInFlight += full(id, 0, 7 << 20, VIDEO, 1) + payload(128);

    const std::pair<const char*, QByteArray> cases[] = {
        {"a huge message", full(4, 0, 0xFFFFFF, VIDEO, 1)},
        {"chunk size 0", setChunkSize(0)},
        {"chunk size with the top bit", setChunkSize(0x80000000)},
        {"chunk size beyond any message", setChunkSize(MAX_CHUNK_SIZE + 1)},
        {"a short control message", full(2, 0, 2, SET_CHUNK_SIZE, 0) + "ab"},
        {"too many chunk streams", tooManyStreams},
        {"too much in flight", tooMuchInFlight},
        {"a first header that refers to an earlier one", sameStream(4, 0, 1, DATA) + "x"},
        {"a new message inside another", full(4, 0, 200, VIDEO, 1) + payload(128) + full(4, 0, 1, VIDEO, 1)},
    };
    for (const auto& [name, bytes] : cases) {
        bool failed = false;
        // The sound message at the end gives a reader the chance to recover, which it must not
        // take.
        read(bytes + full(3, 0, 1, DATA, 1) + "!", &failed);
        EXPECT_TRUE(failed) << name;
    }

    for (quint32 seed = 1; seed <= 20; ++seed) {
        QByteArray noise(64 << 10, 0);
        // fillRange counts 32-bit numbers, hence the size divided by four. Fixed seeds make a
        // failing run repeatable.
        QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        ChunkReader reader;
        reader.append(noise);
        readAll(reader);
        EXPECT_TRUE(reader.failed()) << "seed " << seed;
    }
}

TEST(ChunkWriter, WritesWhatTheReaderReadsAndWhatTheFormatSays) {
    const QByteArray long200 = payload(200);
    ChunkWriter writer;
    const Message late{VIDEO, 1, 0x01000000, long200};
    // An extended time has to appear again on the continuation, not just in the first header.
    EXPECT_EQ(writer.write(4, late).toHex(), (full(4, late.timestamp, 200, VIDEO, 1) + long200.first(128) +
                                              continuation(4, late.timestamp) + long200.sliced(128))
                                                 .toHex());

    // The values sit at edges: an empty body, the last time that fits three bytes, the largest
    // 32-bit time, and 129 bytes, which leave a single byte for the second chunk.
    const QList<Message> messages = {
        {DATA, 0, 0, ""}, {VIDEO, 3, 0xFFFFFE, payload(1000)}, {AUDIO, 70000, 0xFFFFFFFF, payload(129)}};
    // These pairs are the ends of the one-, two- and three-byte forms of the basic header, with 2
    // as the lowest id.
    const quint32 chunkStreams[] = {2, 63, 64, 319, 320, 65599};
    QByteArray bytes;
    for (const quint32 id : chunkStreams) {
        for (const Message& message : messages)
            bytes += writer.write(id, message);
    }
    // The reader changes its chunk size when this message arrives, so the writer must change its
    // own right after writing it. Otherwise the 1000 bytes that follow would be cut at 128 while
    // the reader expects them in one piece.
    bytes += writer.write(2, {SET_CHUNK_SIZE, 0, 0, big(4096, 4)});
    writer.setChunkSize(4096);
    bytes += writer.write(3, messages[1]);

    QList<Message> expected;
    // One round for each of the six chunk streams; the SET_CHUNK_SIZE is used up by the reader.
    for (int times = 0; times < 6; ++times)
        expected += messages;
    expected += messages[1];
    EXPECT_EQ(read(bytes), expected);
}

}  // namespace
}  // namespace platform::rtmp
