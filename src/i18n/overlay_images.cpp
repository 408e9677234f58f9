/*
 * Loads a picture from the path of language folder, language and file name, and adds it to the
 * parent on arrival; a failed load adds nothing and passes its error on.
 */
#include "i18n/overlay_images.h"

#include "core/config/app_config.h"
#include "platform/display/bitmap.h"
#include "platform/net/picture_loader.h"

namespace i18n {

void loadOverlayImage(const QString& file, const Ptr<Container>& parent, int y,
                      Callback<const QString&> failed) {
    constexpr double kissedW = 215;
    const auto place = [parent = parent.get(), y, failed](const QImage& picture, const QString& error) {
        if (picture.isNull())
            return failed(error);
        // A picture 115 wide lands at x = 50, and one wider than 215 at a negative x.
        parent->add<Bitmap>("overlay", picture)->setPosition((kissedW - picture.width()) / 2, y);
    };
    loadPicture(AppConfig::lang_folder + AppConfig::lang + '/' + file, {parent, place});
}

}  // namespace i18n
