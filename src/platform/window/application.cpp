#include "platform/window/application.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QDeadlineTimer>
#include <QOpenGLContext>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>

#include <malloc.h>
#include <sys/eventfd.h>

#include "platform/base/event_loop.h"
#include "platform/base/log.h"

// Qt's own hooks for the context that all others share; the web engine looks for it when it is loaded.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();

namespace platform {
namespace {

/// Blocks of this size and more, such as backdrops, panels and fonts, get memory of their own, which goes
/// back to the system with them. Smaller ones, such as the pictures of a live stream that come and go with
/// every frame, are taken from the heap again and again: memory of their own would be cleared for each.
constexpr int OWN_MEMORY_BYTES = 1 << 20;
/// The event thread's and one for all others.
constexpr int ARENAS = 2;

bool quitting = false;
/// Carries a signal over to the event loop; next to nothing may be done in the handler itself.
int signalEvent = -1;
QStringList startUpMessages;
std::unique_ptr<QOpenGLContext> sharedContext;

/// Qt answers an unreachable display with a page of advice and an abort.
void holdStartUpMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        startUpMessages.append(message);
        return;
    }
    std::fprintf(stderr, "%s: cannot open the display: %s\n",
                 qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(startUpMessages.value(0, message).simplified()));
    std::_Exit(2);
}

}  // namespace

bool Application::hasScreen() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

Application::Application(const QString& name, const QString& version, Display display)
    : name_(name.toUtf8()) {
    Clock::now();  // The clock starts at its first reading.
    // Screens come and go with pictures of megabytes. Left to itself, the allocator raises this bound to the
    // largest block freed so far, and then keeps the freed room of later pictures in its heap.
    mallopt(M_MMAP_THRESHOLD, OWN_MEMORY_BYTES);
    // Each thread would have an arena of its own, and keep there what it has freed. The threads of Qt's pool,
    // which draw the artwork one at a time, and the other workers share one.
    mallopt(M_ARENA_MAX, ARENAS);
    if (display == Display::Offscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The client scales itself to the window, so a stage pixel should be a pixel of the screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);

    arguments_[0] = name_.data();
    const QtMessageHandler usual = qInstallMessageHandler(holdStartUpMessage);
    application_ = std::make_unique<QApplication>(argumentCount_, arguments_);
    qInstallMessageHandler(usual);
    for (const QString& message : std::exchange(startUpMessages, {}))
        qWarning("%s", qUtf8Printable(message));
}

Application::~Application() {
    // Qt's web engine shuts down among the last routines of Qt's application object, and later releases of
    // its views crash inside it.
    shutDown();
    // Qt waits for its pool only once the windows, screens and fonts are gone, which a task that is still
    // running, such as a warm-up or a drawing, may yet be using.
    QThreadPool::globalInstance()->waitForDone();
    if (sharedContext) {
        qt_gl_set_global_share_context(nullptr);
        sharedContext.reset();
    }
}

void Application::shareGraphicsContexts() {
    if (sharedContext || qt_gl_global_share_context())
        return;
    sharedContext = std::make_unique<QOpenGLContext>();
    sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    // Off screen there may be no graphics driver; the web engine then draws without one.
    if (!sharedContext->create())
        writeLog("There is no graphics context to share; the web view will draw without one");
    qt_gl_set_global_share_context(sharedContext.get());
}

int Application::run() {
    return quitting ? 0 : application_->exec();
}

void Application::quit() {
    quitting = true;
    QCoreApplication::quit();
}

bool Application::isQuitting() {
    return quitting;
}

void Application::quitOnSignals() {
    signalEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (signalEvent < 0)
        return;
    auto* notifier = new QSocketNotifier(signalEvent, QSocketNotifier::Read, application_.get());
    QObject::connect(notifier, &QSocketNotifier::activated, [notifier] {
        notifier->setEnabled(false);
        quit();
    });

    struct sigaction action {};
    action.sa_handler = [](int) { eventfd_write(signalEvent, 1); };
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : {SIGTERM, SIGINT})
        sigaction(number, &action, nullptr);
}

void Application::waitForEvents() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Application::runUntil(const std::function<bool()>& condition, Millis limit) {
    const QDeadlineTimer deadline(limit, Qt::PreciseTimer);
    // Wakes the loop for conditions that no event announces, such as a file that another process writes.
    QTimer poll;
    poll.start(10ms);
    QCoreApplication::processEvents();
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        waitForEvents();
    }
    return true;
}

}  // namespace platform
