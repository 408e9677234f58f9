// What the client asks of the device it runs on.
#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/base/callback.h"

namespace platform {

class Device {
public:
    /// The user's language as a bare code such as "de"; Chinese carries its region, as in "zh-CN".
    static QString systemLanguage();
    static QString installedVersion();

    /// Asks the desktop not to blank the screen while the client runs; does nothing where it cannot.
    static void keepAwake();

    /// Opens an http or https address in the system browser; false for any other address.
    static bool openInBrowser(const QString& url);
    /// Puts `browser` in the place of the system browser.
    static void setBrowser(std::function<void(const QString& url)> browser);
};

/// Lets the user choose a file.
class FileBrowser {
public:
    /// Opens the browser without blocking. `patterns` are like "*.jpg". `picked` gets the file's path; a
    /// cancelled pick calls nothing.
    static void open(const QString& description, const QStringList& patterns,
                     Callback<const QString&> picked);
    /// The next `open` shows nothing and answers with `path`.
    static void answerNextWith(const QString& path);
};

}  // namespace platform
