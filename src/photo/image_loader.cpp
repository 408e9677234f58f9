/*
 * Brings a picked file into memory at a bounded size: browse hands the chosen path to load, which
 * stores the picture before it dispatches IMAGE_UPLOADED, so listeners can read bmpData at once.
 */
#include "photo/image_loader.h"

#include <QFileInfo>

#include "i18n/lang_obj_new.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/device/gallery.h"
#include "platform/display/picture.h"
#include "platform/storage/files.h"

namespace photo {
namespace {

constexpr QSize MAX_SIZE{640, 480};

QImage readPicture(const QString& path) {
    // A pipe or a device has no size to go by, and may never end.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > IImageLoader::MAX_FILE_BYTES)
        return {};
    return decodePicture(Files::read(file.absoluteFilePath()).value_or(QByteArray()));
}

QImage fitted(const QImage& picture) {
    // Shrinks but never enlarges: 1600 x 1200 becomes 640 x 480, while 320 x 200 is scaled to 640
    // x 400 and bounded back. A strip of 5000 x 2 would come to height 0, so each side is kept at
    // 1 or more.
    const QSize size =
        picture.size().scaled(MAX_SIZE, Qt::KeepAspectRatio).boundedTo(picture.size()).expandedTo({1, 1});
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

void IImageLoader::load(const QString& path) {
    const QImage picture = readPicture(path);
    // An earlier picture stays in bmpData_ after a failed load.
    if (picture.isNull())
        return writeLog("The chosen file is too large, or no JPEG or PNG picture");
    bmpData_ = fitted(picture);
    dispatch(IMAGE_UPLOADED);
}

void ImageLoader::browse() {
    FileBrowser::open(trans(LangObjNew::load_photo_filterext), {"*.jpg", "*.png"},
                      {this, &ImageLoader::load});
}

void MobileImageLoader::browse() {
    if (Gallery::current().isSupported())
        Gallery::current().browseForImage({this, &MobileImageLoader::load});
}

Ptr<IImageLoader> makeImagePicker() {
    if (Gallery::current().isSupported())
        return make<MobileImageLoader>();
    return make<ImageLoader>();
}

}  // namespace photo
