// The work waiting for the decoder's thread, bounded so that what is shown stays live.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include <QByteArray>

namespace decoder {

struct Packet {
    enum class Kind { Video, Audio, Reset };

    Kind kind = Kind::Video;
    QByteArray body;
    quint32 timestamp = 0;
};

/// At most `MAX_PACKETS` packets and `MAX_BYTES` bytes wait. A packet that does not fit first sheds the
/// pictures that are late: every queued picture that is not a key picture goes, and so does every later
/// one until the next key picture, since they could only be decoded from what was shed. If that is not
/// enough, the oldest sound and key pictures go. Configurations and resets are never shed.
///
/// Pushing never waits; any thread may push, one thread takes.
class PacketQueue {
public:
    static constexpr int MAX_PACKETS = 64;
    static constexpr qsizetype MAX_BYTES = 8 << 20;

    /// False when the packet was dropped.
    bool push(Packet packet);
    /// Drops everything queued and queues a reset in its place.
    void reset();
    /// Waits for the next packet; empty once the queue is closed.
    std::optional<Packet> take();
    /// Drops everything queued; `take` returns at once from then on.
    void close();

    /// How many packets were dropped, and the most that were ever queued.
    int dropped() const;
    int mostQueued() const;

private:
    /// What a packet is to the shedding.
    enum class Role { Picture, KeyPicture, Sound, Kept };
    static Role roleOf(const Packet& packet);

    bool drop(Role role);
    bool fits(const Packet& packet) const;
    void shedLatePictures();
    bool shedOldest();
    void clear();

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Packet> packets_;
    qsizetype bytes_ = 0;
    bool waitingForKey_ = false;
    bool closed_ = false;
    int dropped_ = 0;
    int mostQueued_ = 0;
};

}  // namespace decoder
