// One-liners that most screens need.
#pragma once

#include "core/config/app_config.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "platform/base/numbers.h"
#include "screens/prelude.h"

namespace screens {

/// A design length in whole pixels of this screen.
inline int scaled(double length) {
    return toInt32(length * AppConfig::scaleFactor);
}

inline void alert(const QString& message) {
    tirrasol::facade->showAlert(message);
}

inline void alertOffline() {
    alert(trans(LangObjNew::and_errorconnection));
}

}  // namespace screens
