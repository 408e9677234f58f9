#include "platform/base/event_loop.h"

#include <vector>

#include <QCoreApplication>

#include "platform/base/log.h"

namespace platform {

void postTo(QObject* context, std::function<void()> call) {
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): Qt deletes the queued call.
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

void postToEventLoop(Callback<> callback) {
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): through postTo, Qt deletes it.
    postTo(qApp, [callback = std::move(callback)] { guarded(callback); });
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
