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

namespace {

std::vector<Callback<>>& dueAtShutdown() {
    static std::vector<Callback<>> callbacks;
    return callbacks;
}

/// Whether Qt's application object will run `shutDown` as it goes: a program without an `Application`, or
/// whatever comes due after it, still lets go of Qt in time.
bool routineAdded = false;

void shutDownWithQt() {
    routineAdded = false;
    shutDown();
}

}  // namespace

void atShutdown(Callback<> callback) {
    if (!std::exchange(routineAdded, true))
        qAddPostRoutine(shutDownWithQt);
    auto& callbacks = dueAtShutdown();
    std::erase_if(callbacks, [](const Callback<>& earlier) { return !earlier; });
    callbacks.push_back(std::move(callback));
}

void shutDown() {
    // What one of them lets go of may ask for a shut-down of its own.
    while (!dueAtShutdown().empty()) {
        for (const Callback<>& due : std::exchange(dueAtShutdown(), {}))
            guarded(due);
    }
}

}  // namespace platform
