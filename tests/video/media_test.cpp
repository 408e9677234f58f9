#include "video/media_test.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <unistd.h>

namespace video {
namespace {

/// The inodes of the sockets among this process's open files.
QSet<QString> ownSocketInodes() {
    static const QRegularExpression socket(R"(^socket:\[(\d+)\]$)");
    QSet<QString> inodes;
    const QDir fds("/proc/self/fd");
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System)) {
        char target[64] = {};
        if (readlink(fds.filePath(fd).toLocal8Bit().constData(), target, sizeof target - 1) <= 0)
            continue;
        if (const auto match = socket.match(QString::fromLatin1(target)); match.hasMatch())
            inodes.insert(match.captured(1));
    }
    return inodes;
}

}  // namespace

int openSocketsTo(quint16 port) {
    const QSet<QString> own = ownSocketInodes();
    int open = 0;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        file.readLine();  // the heading
        while (!file.atEnd()) {
            // "sl local_address rem_address st ... inode", the addresses as HEX:PORT.
            const QStringList columns = QString::fromLatin1(file.readLine()).split(' ', Qt::SkipEmptyParts);
            if (columns.size() > 9 && columns[2].section(':', 1).toUShort(nullptr, 16) == port &&
                own.contains(columns[9]))
                ++open;
        }
    }
    return open;
}

int threadCount() {
    return static_cast<int>(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace video
