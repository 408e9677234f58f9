#include "platform/text/font_file.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace platform {

namespace {

// Byte offsets in the header of a collection, in a face's table directory, and in one of its entries.
constexpr qsizetype COLLECTION_FACE_COUNT = 8;
constexpr qsizetype COLLECTION_FIRST_FACE = 12;
constexpr qsizetype DIRECTORY_TABLE_COUNT = 4;
constexpr qsizetype DIRECTORY_ENTRIES = 12;
constexpr qsizetype ENTRY_OFFSET = 8;
constexpr qsizetype ENTRY_LENGTH = 12;
constexpr qsizetype ENTRY_SIZE = 16;

/// 0 beyond the end of the file.
template <class T>
T numberAt(const QByteArray& file, qsizetype at) {
    return at + qsizetype(sizeof(T)) <= file.size() ? qFromBigEndian<T>(file.constData() + at) : 0;
}

void setNumberAt(QByteArray& file, qsizetype at, qsizetype number) {
    qToBigEndian(static_cast<quint32>(number), file.data() + at);
}

std::optional<qsizetype> findNameEntry(const QByteArray& file, qsizetype directory) {
    qsizetype entry = directory + DIRECTORY_ENTRIES;
    for (int left = numberAt<quint16>(file, directory + DIRECTORY_TABLE_COUNT);
         left > 0 && entry + ENTRY_SIZE <= file.size(); --left, entry += ENTRY_SIZE) {
        if (file.mid(entry, 4) == "name")
            return entry;
    }
    return std::nullopt;
}

/// A naming table with `names` under the ids 1 (family), 2 (style) and so on.
QByteArray nameTable(const QStringList& names) {
    constexpr quint16 VERSION = 0, PLATFORM = 3, UTF16 = 1, ENGLISH = 0x409;
    constexpr int HEADER_SIZE = 6, RECORD_SIZE = 12;

    QByteArray table;
    QDataStream out(&table, QIODevice::WriteOnly);
    out << VERSION << quint16(names.size()) << quint16(HEADER_SIZE + RECORD_SIZE * names.size());
    quint16 id = 0;
    quint16 offset = 0;
    for (const QString& name : names) {
        const auto length = quint16(2 * name.size());
        out << PLATFORM << UTF16 << ENGLISH << ++id << length << offset;
        offset += length;
    }
    for (const QChar character : names.join(QString()))
        out << quint16(character.unicode());
    return table;
}

}  // namespace

std::optional<QByteArray> renameFace(QByteArray fontFile, const QString& family, const QString& style) {
    const bool collection = fontFile.startsWith("ttcf");
    const auto entry =
        findNameEntry(fontFile, collection ? numberAt<quint32>(fontFile, COLLECTION_FIRST_FACE) : 0);
    if (!entry)
        return std::nullopt;

    const QByteArray table = nameTable({family, style});
    const qsizetype alignedEnd = (fontFile.size() + 3) / 4 * 4;
    // A font may have megabytes: with the room made first, it is copied only once.
    fontFile.reserve(alignedEnd + table.size());
    fontFile.append(alignedEnd - fontFile.size(), '\0').append(table);

    if (collection)
        setNumberAt(fontFile, COLLECTION_FACE_COUNT, 1);
    setNumberAt(fontFile, *entry + ENTRY_OFFSET, alignedEnd);
    setNumberAt(fontFile, *entry + ENTRY_LENGTH, table.size());
    return fontFile;
}

}  // namespace platform
