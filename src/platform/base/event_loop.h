// How the platform's services get back onto the event thread, and how they let go of Qt at exit.
#pragma once

#include <functional>

#include "platform/base/callback.h"

class QObject;

namespace platform {

/// Runs `call` on the thread of `context` with that thread's next turn, unless `context` has gone by then.
/// Any thread may ask.
void postTo(QObject* context, std::function<void()> call);

/// Calls back on the event thread with its next turn, whatever the clock does. Any thread may ask.
void postToEventLoop(Callback<> callback);

/// Calls back just before the application object goes. Static objects outlive it; their threads must not.
void atShutdown(Callback<> callback);

}  // namespace platform
