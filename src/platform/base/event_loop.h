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

/// Calls back as the program ends, once its window has gone but while Qt and the plug-ins still stand: a
/// request that is still on its way, or a screen kept for later, may hold a web view or a camera, which
/// must not outlive the engine behind it. Static objects outlive the application object; their threads
/// must not.
void atShutdown(Callback<> callback);
/// Runs what `atShutdown` was given, and what that gives in turn. `Application` calls it as it goes, before
/// Qt and the plug-ins shut down; otherwise it runs just before Qt's application object goes.
void shutDown();

}  // namespace platform
