#include "platform/modules/plugin.h"

#include <thread>

#include <QCoreApplication>
#include <QLibrary>
#include <QSet>

#include "platform/base/event_loop.h"
#include "platform/base/log.h"

namespace platform {

namespace {

QString pathOf(const QString& name) {
    return QCoreApplication::applicationDirPath() + "/../plugins/" + name + ".so";
}

}  // namespace

void* loadPlugin(const QString& name, const char* entryPoint) {
    QLibrary library(pathOf(name));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer function = library.resolve(entryPoint);
    if (!function)
        writeLog(QString("The plug-in \"%1\" cannot be used: %2").arg(name, library.errorString()));
    return reinterpret_cast<void*>(function);
}

void preloadPlugin(const QString& name) {
    static QSet<QString> started;
    if (started.contains(name))
        return;
    started.insert(name);
    // Loading a plug-in and the libraries behind it takes tens of milliseconds that the event thread
    // would otherwise spend before the plug-in's first use. The thread ends before the application does.
    auto* loading = new std::thread([path = pathOf(name)] {
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        library.load();
    });
    atShutdown({Owner::process(), [loading] {
                    loading->join();
                    delete loading;
                }});
}

}  // namespace platform
