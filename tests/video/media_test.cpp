#include "video/media_test.h"

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace video {

/// Asked of each open file of this process in turn: the kernel's socket tables, read in pieces, can skip
/// entries while other processes open and close sockets.
int openSocketsTo(quint16 port) {
    int open = 0;
    const QDir fds("/proc/self/fd");
    for (const QString& name : fds.entryList(QDir::Files | QDir::System)) {
        bool isNumber = false;
        const int fd = name.toInt(&isNumber);
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (!isNumber || getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
            continue;
        const quint16 peerPort = peer.ss_family == AF_INET6
                                     ? ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port)
                                     : ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
        if ((peer.ss_family == AF_INET || peer.ss_family == AF_INET6) && peerPort == port)
            ++open;
    }
    return open;
}

int threadCount() {
    return static_cast<int>(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

}  // namespace video
