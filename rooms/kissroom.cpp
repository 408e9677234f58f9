// The kiss room.

#include "common/public_room.h"
#include "i18n/lang_obj_new.h"

using namespace rooms;

extern "C" void tirrasol_make_room(Ptr<RoomModule>& room) {
    room = make<PublicRoom>(LangObjNew::and_regform_kiss,
                            QStringList{"smile_kiss", "smile_love", "smile_shy", "smile_wink"});
}
