// The pictures of drawings, shared by every node that shows the same drawing at the same size, and kept a
// little while after the last of those nodes has gone, so that a screen seen again paints at once.
#pragma once

#include <array>
#include <list>
#include <optional>

#include <QHash>
#include <QImage>
#include <QMarginsF>

namespace platform {

class RasterCache {
public:
    /// What tells two pictures of drawings apart.
    struct Key {
        /// The drawing's serial number, which no other drawing of this process ever has.
        quint64 drawing = 0;
        int frame = 0;
        QMarginsF fixed;
        /// Where the picture's columns and rows are cut into margins and middle, the last being its size.
        std::array<int, 3> across{};
        std::array<int, 3> down{};

        friend bool operator==(const Key&, const Key&) = default;
    };

    /// The one cache of the process.
    static RasterCache& shared();

    explicit RasterCache(qsizetype idleBytes) : idleLimit_(idleBytes) {}

    /// A picture made before for `key`, if it is still kept.
    std::optional<QImage> find(const Key& key);
    void insert(const Key& key, const QImage& picture);
    /// Lets go of all pictures of a drawing that is going.
    void forget(quint64 drawing);
    /// Lets go of the least recently used pictures that no one else holds until those left take no more than
    /// the limit. A picture that a node still shows costs nothing more and stays.
    void trim();

    int pictureCount() const { return static_cast<int>(entries_.size()); }
    /// The pictures that only this cache holds, in bytes.
    qsizetype idleBytes() const;
    void setIdleLimit(qsizetype bytes);

private:
    struct Entry {
        Key key;
        QImage picture;
    };
    using Entries = std::list<Entry>;

    void erase(Entries::iterator entry);

    /// The most recently used first.
    Entries entries_;
    QHash<Key, Entries::iterator> index_;
    qsizetype idleLimit_;
};

size_t qHash(const RasterCache::Key& key, size_t seed = 0);

}  // namespace platform
