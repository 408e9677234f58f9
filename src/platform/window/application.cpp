#include "platform/window/application.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace platform {

bool Application::hasScreen() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

Application::Application(const QString& name, const QString& version, Display display)
    : name_(name.toUtf8()) {
    Clock::now();  // The clock starts at its first reading.
    if (display == Display::Offscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The client scales itself to the window, so a stage pixel should be a pixel of the screen.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Must precede the application object, or the web view cannot be loaded later.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);

    arguments_[0] = name_.data();
    application_ = std::make_unique<QApplication>(argumentCount_, arguments_);
}

Application::~Application() = default;

int Application::run() {
    return application_->exec();
}

void Application::quit() {
    QCoreApplication::quit();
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
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

}  // namespace platform
