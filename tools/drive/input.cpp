/*
 * Turns standard input into lines while events go on being handled. nextLine takes lines from a
 * buffer, and readMore fills it only when poll reports input, since a plain read would block the
 * client.
 */
#include "drive/input.h"

#include <cerrno>

#include <QSocketNotifier>

#include <poll.h>
#include <unistd.h>

#include "drive/prelude.h"
#include "platform/window/application.h"

namespace drive {

std::optional<QString> Input::nextLine() {
    while (!pending_.contains('\n') && !ended_ && !Application::isQuitting())
        readMore();
    if (pending_.isEmpty() || Application::isQuitting())
        return std::nullopt;

    // Input that ends without a newline still gives its last line; the call after that finds the
    // buffer empty and returns none.
    const qsizetype end = pending_.contains('\n') ? pending_.indexOf('\n') : pending_.size();
    const QString line = QString::fromUtf8(pending_.first(end));
    pending_.remove(0, end + 1);
    return line;
}

void Input::readMore() {
    pollfd input{STDIN_FILENO, POLLIN};
    if (poll(&input, 1, 0) <= 0) {
        // Exists just for this wait, so that arriving input ends it too.
        const QSocketNotifier wakeUp(STDIN_FILENO, QSocketNotifier::Read);
        Application::waitForEvents();
        return;
    }
    char bytes[4096];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0)
        pending_.append(bytes, count);
    else
        ended_ = count == 0 || (errno != EINTR && errno != EAGAIN);
}

}  // namespace drive
