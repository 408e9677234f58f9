/*
 * Keeps pictures in a list ordered by use, with a hash from each key to its place there. Finding
 * or inserting a picture puts it at the front, and trimming works from the back. The images' own
 * reference counts tell which are idle.
 */
#include "platform/symbols/raster_cache.h"

namespace platform {
namespace {

/// About a screenful of pictures that no node shows: enough for the screen that was just left.
constexpr qsizetype IDLE_BYTES = 8 << 20;

}  // namespace

size_t qHash(const RasterCache::Key& key, size_t seed) {
    return qHashMulti(seed, key.drawing, key.frame, key.fixed.left(), key.fixed.top(), key.fixed.right(),
                      key.fixed.bottom(), key.across[0], key.across[1], key.across[2], key.down[0],
                      key.down[1], key.down[2]);
}

RasterCache& RasterCache::shared() {
    // Never destroyed, like the drawings that tell it when they go.
    static auto* cache = new RasterCache(IDLE_BYTES);
    return *cache;
}

std::optional<QImage> RasterCache::find(const Key& key) {
    const auto found = index_.constFind(key);
    if (found == index_.cend())
        return std::nullopt;
    // Splicing moves the entry without invalidating iterators, so the index needs no update.
    entries_.splice(entries_.begin(), entries_, *found);
    return entries_.front().picture;
}

void RasterCache::insert(const Key& key, const QImage& picture) {
    if (const auto known = index_.constFind(key); known != index_.cend())
        erase(*known);
    entries_.push_front({key, picture});
    index_.insert(key, entries_.begin());
    // The caller still holds the new picture, so it is not idle and survives this trim.
    trim();
}

void RasterCache::forget(quint64 drawing) {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        const auto next = std::next(entry);
        if (entry->key.drawing == drawing)
            erase(entry);
        entry = next;
    }
}

qsizetype RasterCache::idleBytes() const {
    qsizetype bytes = 0;
    for (const Entry& entry : entries_) {
        if (entry.picture.isDetached())
            bytes += entry.picture.sizeInBytes();
    }
    return bytes;
}

void RasterCache::trim() {
    qsizetype idle = idleBytes();
    for (auto entry = entries_.end(); idle > idleLimit_ && entry != entries_.begin();) {
        --entry;
        if (!entry->picture.isDetached())
            continue;
        idle -= entry->picture.sizeInBytes();
        // Steps forward before erasing, so the next decrement lands before the erased entry. With
        // three idle pictures of 4 MiB and a limit of 8 MiB, only the oldest goes.
        erase(std::exchange(entry, std::next(entry)));
    }
}

void RasterCache::setIdleLimit(qsizetype bytes) {
    idleLimit_ = bytes;
    trim();
}

void RasterCache::erase(Entries::iterator entry) {
    // The key lives in the list entry, so the index must let go of it first.
    index_.remove(entry->key);
    entries_.erase(entry);
}

}  // namespace platform
