/*
 * Turns a camera answer into a translated alert, shown either through the facade or directly on a
 * given stage. Both ways take their text from reasonOf, which compares the message with the
 * adapter's constants.
 */
#include "photo/camera_alert.h"

#include "core/config/config_loader.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "ui/dialog/alert.h"

namespace photo {
namespace {

QString reasonOf(const CameraAnswer& answer) {
    if (answer.msg == CameraAdapter::PERMISSION_DENIED)
        return LangObjNew::ios_camera_permission_denied;
    if (answer.msg == CameraAdapter::NOT_SUPPORTED)
        return LangObjNew::camera_not_supported;
    // Also covers an answer with no error and an empty message.
    return LangObjNew::camera_error;
}

}  // namespace

void showCameraAlert(const CameraAnswer& answer) {
    tirrasol::facade->showAlert(trans(reasonOf(answer)));
}

void showCameraAlertAbove(const CameraAnswer& answer, const Ptr<Container>& stage) {
    Alert::show(trans(reasonOf(answer)), stage, ConfigLoader::getAlertOptions());
}

}  // namespace photo
