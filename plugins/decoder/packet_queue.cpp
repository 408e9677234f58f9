/*
 * Holds packets between the threads that push and the one that decodes, and chooses what to give
 * up when they come too fast. A push finds the packet's role, sheds queued packets if there is no
 * room, then wakes the taker. One mutex guards all state; the private helpers expect it to be held
 * and would deadlock if they locked it. The byte count has to follow every insertion and removal.
 */
#include "packet_queue.h"

#include "message_body.h"

namespace decoder {
PacketQueue::Role PacketQueue::roleOf(const Packet& packet) {
    if (packet.kind == Packet::Kind::Audio) {
        const auto audio = readAudioBody(packet.body);
        // A configuration is kept because the sound after it cannot be decoded without it;
        // unreadable sound may be shed.
        return audio && audio->configuration ? Role::Kept : Role::Sound;
    }
    if (packet.kind == Packet::Kind::Reset)
        return Role::Kept;
    const auto video = readVideoBody(packet.body);
    // A body that cannot be read is kept too, so it reaches the video decoder, which counts it as
    // a fault.
    if (!video || video->kind != VideoBody::Kind::Picture)
        return Role::Kept;
    return video->key ? Role::KeyPicture : Role::Picture;
}

bool PacketQueue::push(Packet packet) {
    const std::scoped_lock lock(mutex_);
    if (closed_)
        return false;
    const Role role = roleOf(packet);
    if (role == Role::Picture && waitingForKey_)
        return drop(role);
    if (!fits(packet)) {
        shedLatePictures();
        // This picture builds on earlier ones, which may just have been shed, so it goes even if
        // there is room now.
        if (role == Role::Picture)
            return drop(role);
        while (!fits(packet) && shedOldest()) {
        }
        // Even a packet of the kept role is refused when nothing more can be shed, or when its
        // body alone is over the byte limit.
        if (!fits(packet))
            return drop(role);
    }
    // This must come after the shedding, which may have set the flag; the new key picture needs
    // nothing that was shed.
    if (role == Role::KeyPicture)
        waitingForKey_ = false;
    bytes_ += packet.body.size();
    packets_.push_back(std::move(packet));
    mostQueued_ = std::max(mostQueued_, static_cast<int>(packets_.size()));
    ready_.notify_one();
    return true;
}

void PacketQueue::reset() {
    const std::scoped_lock lock(mutex_);
    if (closed_)
        return;
    clear();
    packets_.push_back({Packet::Kind::Reset});
    ready_.notify_one();
}

std::optional<Packet> PacketQueue::take() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closed_ || !packets_.empty(); });
    if (closed_)
        return std::nullopt;
    Packet packet = std::move(packets_.front());
    packets_.pop_front();
    bytes_ -= packet.body.size();
    return packet;
}

void PacketQueue::close() {
    const std::scoped_lock lock(mutex_);
    closed_ = true;
    clear();
    ready_.notify_all();
}

int PacketQueue::dropped() const {
    const std::scoped_lock lock(mutex_);
    return dropped_;
}

int PacketQueue::mostQueued() const {
    const std::scoped_lock lock(mutex_);
    return mostQueued_;
}

bool PacketQueue::drop(Role role) {
    ++dropped_;
    // The pictures up to the next key picture would be decoded from this one.
    if (role == Role::Picture || role == Role::KeyPicture)
        waitingForKey_ = true;
    return false;
}

bool PacketQueue::fits(const Packet& packet) const {
    return static_cast<int>(packets_.size()) < MAX_PACKETS && bytes_ + packet.body.size() <= MAX_BYTES;
}

void PacketQueue::shedLatePictures() {
    const auto shed = std::erase_if(packets_, [this](const Packet& queued) {
        const bool late = roleOf(queued) == Role::Picture;
        if (late)
            bytes_ -= queued.body.size();
        return late;
    });
    dropped_ += static_cast<int>(shed);
    if (shed > 0)
        waitingForKey_ = true;
}

bool PacketQueue::shedOldest() {
    const auto oldest =
        std::ranges::find_if(packets_, [](const Packet& queued) { return roleOf(queued) != Role::Kept; });
    if (oldest == packets_.end())
        return false;
    // The role has to be read before the erase, which makes the iterator invalid.
    const bool key = roleOf(*oldest) == Role::KeyPicture;
    bytes_ -= oldest->body.size();
    packets_.erase(oldest);
    ++dropped_;
    // No picture is queued but key pictures, so the next ones follow the last of those, if one is left.
    if (key && std::ranges::none_of(packets_,
                                    [](const Packet& queued) { return roleOf(queued) == Role::KeyPicture; }))
        waitingForKey_ = true;
    return true;
}

void PacketQueue::clear() {
    packets_.clear();
    bytes_ = 0;
    waitingForKey_ = false;
}

}  // namespace decoder
