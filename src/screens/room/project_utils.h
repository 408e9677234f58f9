// What the screens call the chosen kind of rooms.
#pragma once

#include "core/config/app_config.h"
#include "i18n/lang_obj_new.h"
#include "screens/prelude.h"

namespace screens {

struct ProjectUtils {
    static QString getRoomTitle() {
        const bool isPhotoKiss = AppConfig::ROOM_NUMBER_TYPE() == AppConfig::ROOM_SELVARIN;
        return trans(isPhotoKiss ? LangObjNew::and_regform_selvarin : LangObjNew::and_regform_kiss);
    }
};

}  // namespace screens
