#include "platform/device/device.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include "platform/base/event_loop.h"
#include "platform/base/log.h"
#include "platform/device/session_bus.h"
#include "platform/net/url.h"

namespace platform {
namespace {

std::function<void(const QString&)> substituteBrowser;
std::optional<QString> nextPick;
QPointer<QFileDialog> openDialog;

}  // namespace

QString Device::systemLanguage() {
    // The first of the user's preferred interface languages decides. "de_AT" becomes "de", "zh_CN"
    // becomes "zh-CN", and the C locale, which names no language, becomes "en".
    const QLocale locale(QLocale::system().uiLanguages().value(0));
    if (locale.language() == QLocale::C)
        return "en";
    if (locale.language() == QLocale::Chinese)
        return locale.name().replace('_', '-');
    return locale.name().section('_', 0, 0);
}

QString Device::installedVersion() {
    return QCoreApplication::applicationVersion();
}

void Device::keepAwake() {
    if (!hasSessionBus())
        return;
    // The desktop lifts the request when our connection to the bus ends.
    auto request =
        QDBusMessage::createMethodCall("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                                       "org.freedesktop.ScreenSaver", "Inhibit");
    request << QCoreApplication::applicationName() << QString("A game is running");
    QDBusConnection::sessionBus().send(request);
}

bool Device::openInBrowser(const QString& url) {
    // The check comes before the choice of browser, so a substitute gets no address that the
    // system browser would be refused.
    if (!isWebAddress(url))
        return false;
    if (!substituteBrowser)
        return QDesktopServices::openUrl(QUrl(url));
    substituteBrowser(url);
    return true;
}

void Device::setBrowser(std::function<void(const QString& url)> browser) {
    substituteBrowser = std::move(browser);
}

void FileBrowser::open(const QString& description, const QStringList& patterns,
                       Callback<const QString&> picked) {
    // The exchange clears the prepared path, so it answers one call. Posting it makes `picked` run
    // after `open` has returned, as with a real dialog.
    if (const auto path = std::exchange(nextPick, std::nullopt))
        return postToEventLoop({picked.owner(), [picked, path] { picked(*path); }});

    if (openDialog)
        openDialog->reject();
    openDialog = new QFileDialog(QApplication::activeWindow(), description,
                                 QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                 QString("%1 (%2)").arg(description, patterns.join(' ')));
    openDialog->setFileMode(QFileDialog::ExistingFile);
    openDialog->setAttribute(Qt::WA_DeleteOnClose);
    // Otherwise closing the dialog could count as closing the last window and end the program.
    openDialog->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(openDialog, &QFileDialog::fileSelected, openDialog,
                     [picked](const QString& path) { guarded([&] { picked(path); }); });
    // The pointer turns null when the dialog deletes itself on closing, and deleting null does
    // nothing.
    atShutdown({Owner::process(), [] { delete openDialog; }});
    openDialog->open();
}

void FileBrowser::answerNextWith(const QString& path) {
    nextPick = path;
}

}  // namespace platform
