#include "platform/base/event_loop.h"

#include <vector>

#include <QCoreApplication>

#include "platform/base/log.h"

namespace platform {

void postToEventLoop(Callback<> callback) {
    QMetaObject::invokeMethod(
        qApp, [callback = std::move(callback)] { guarded(callback); }, Qt::QueuedConnection);
}

void atShutdown(Callback<> callback) {
    static std::vector<Callback<>> callbacks;
    if (callbacks.empty()) {
        qAddPostRoutine([] {
            for (const Callback<>& due : std::exchange(callbacks, {}))
                guarded(due);
        });
    }
    std::erase_if(callbacks, [](const Callback<>& earlier) { return !earlier; });
    callbacks.push_back(std::move(callback));
}

}  // namespace platform
