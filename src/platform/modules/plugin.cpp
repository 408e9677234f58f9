#include "platform/modules/plugin.h"

#include <QCoreApplication>
#include <QLibrary>

#include "platform/base/log.h"

namespace platform {

void* loadPlugin(const QString& name, const char* entryPoint) {
    QLibrary library(QCoreApplication::applicationDirPath() + "/../plugins/" + name + ".so");
    library.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer function = library.resolve(entryPoint);
    if (!function)
        writeLog(QString("The plug-in \"%1\" cannot be used: %2").arg(name, library.errorString()));
    return reinterpret_cast<void*>(function);
}

}  // namespace platform
