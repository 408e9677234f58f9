/*
 * Compares the server's version with the installed one and offers the store page if it is higher.
 */
#include "screens/start/update_check.h"

#include <QVersionNumber>

#include "core/config/app_config.h"
#include "core/config/config_loader.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "platform/device/device.h"

namespace screens {

bool isNewerVersion(const QString& candidate, const QString& installed) {
    // Normalizing drops trailing zeros, so 1.2.0 equals 1.2, while 2.10 is newer than 2.9. An
    // empty candidate is never newer.
    return QVersionNumber::fromString(candidate).normalized() >
           QVersionNumber::fromString(installed).normalized();
}

void checkForUpdates() {
    if (!isNewerVersion(ConfigLoader::serverVersion, Device::installedVersion()))
        return;
    tirrasol::facade->showAlert(trans(LangObjNew::and_new_version),
                                {Owner::process(), [] { Device::openInBrowser(AppConfig::android_link); }});
}

}  // namespace screens
