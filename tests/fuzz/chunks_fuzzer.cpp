// The chunk reader of the media protocol. It must put together the same messages, and fail in the same
// way, however the bytes are cut as they arrive; and what it puts together must survive the writer.
//
// The first byte says how long the pieces are in which the rest arrives.

#include <algorithm>

#include <QList>

#include "fuzzing.h"
#include "platform/media/rtmp/chunks.h"

using namespace platform::rtmp;

namespace {

bool same(const QList<Message>& some, const QList<Message>& others) {
    return std::ranges::equal(some, others, [](const Message& one, const Message& other) {
        return one.type == other.type && one.streamId == other.streamId && one.timestamp == other.timestamp &&
               one.body == other.body;
    });
}

struct Reading {
    QList<Message> messages;
    QString error;
};

/// Reads `bytes` in pieces of at most `piece` bytes, taking every message as soon as it is whole.
Reading read(QByteArrayView bytes, qsizetype piece) {
    ChunkReader reader;
    Reading reading;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        reader.append(bytes.sliced(at, std::min(piece, bytes.size() - at)));
        while (const auto message = reader.next())
            reading.messages.append(*message);
    }
    reading.error = reader.error();
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray bytes = fuzzing::bytes(data + 1, size - 1);
    const Reading whole = read(bytes, std::max<qsizetype>(bytes.size(), 1));
    const Reading cut = read(bytes, data[0] % 32 + 1);
    fuzzing::require(same(cut.messages, whole.messages), "the pieces make the same messages");
    fuzzing::require(cut.error == whole.error, "the pieces break the same rule");

    // Written again, each on a chunk stream of its own, with the default chunk size.
    QByteArray again;
    for (qsizetype index = 0; index < whole.messages.size(); ++index)
        again += ChunkWriter().write(quint32(3 + index % MAX_CHUNK_STREAMS), whole.messages[index]);
    const Reading reread = read(again, again.size());
    fuzzing::require(reread.error.isEmpty(), "what the writer makes breaks no rule");
    fuzzing::require(same(reread.messages, whole.messages), "what the writer makes reads back");
    return 0;
}
