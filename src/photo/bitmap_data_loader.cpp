#include "photo/bitmap_data_loader.h"

#include <algorithm>
#include <cmath>

#include "core/log/mlogger.h"
#include "platform/display/picture.h"
#include "platform/net/picture_loader.h"
#include "platform/net/url.h"

namespace photo {
namespace {

/// How far the scaled side is moved back so that its excess is cut off evenly; an odd pixel more on the
/// leading side.
double centringOffset(double scaledSide, int side) {
    return scaledSide > side ? -std::ceil(std::floor(scaledSide - side) / 2) : 0;
}

}  // namespace

BitmapDataLoader::BitmapDataLoader(int width, int height, QString url)
    : Bitmap(blankPicture({width, height})), size_(width, height), url_(std::move(url)) {}

void BitmapDataLoader::init() {
    if (url_.isEmpty())
        return;
    // The address comes from a server: it must not lead to a local file or any other kind of source.
    if (!isWebAddress(url_))
        return MLogger::log(this, "Not a web address: " + addressForLog(url_));
    call_ = loadPicture(url_, {this, &BitmapDataLoader::onLoaded});
}

QTransform BitmapDataLoader::coverTransform(QSize source, QSize target) {
    const double scale =
        std::max(1.0 * target.width() / source.width(), 1.0 * target.height() / source.height());
    return QTransform::fromTranslate(centringOffset(source.width() * scale, target.width()),
                                     centringOffset(source.height() * scale, target.height()))
        .scale(scale, scale);
}

void BitmapDataLoader::onLoaded(const QImage& image, const QString& error) {
    call_ = {};
    if (image.isNull())
        return MLogger::log(this, "The picture did not load: " + error);
    QImage picture = blankPicture(size_);
    drawInto(picture, image, coverTransform(image.size(), size_));
    setImage(std::move(picture));
    dispatch(Event::COMPLETE);
}

void BitmapDataLoader::loadBytes() {
    if (url_.isEmpty() || !isWebAddress(url_))
        return;
    call_.cancel();
    call_ = Http::fetch(HttpRequest::get(url_), {this, &BitmapDataLoader::onBytes});
}

void BitmapDataLoader::onBytes(const HttpResponse& response) {
    const QImage image = response.ok() ? QImage::fromData(response.body) : QImage();
    onLoaded(image, response.ok() ? "not an image" : response.error);
}

void BitmapDataLoader::destroy() {
    call_.cancel();
}

}  // namespace photo
