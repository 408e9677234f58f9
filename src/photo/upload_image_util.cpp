#include "photo/upload_image_util.h"

#include "core/log/mlogger.h"
#include "platform/display/picture.h"
#include "platform/net/http.h"

namespace photo {
namespace {

constexpr int JPEG_QUALITY = 100;

void onReply(const HttpResponse& response) {
    MLogger::log("UploadImageUtil", QString("status %1 %2").arg(response.status).arg(response.error));
    // The service explains a refusal in the body, whatever the status; only a reply cut short is ignored.
    if (!response.complete)
        return;
    UploadImageUtil::data = response.text();
    UploadImageUtil::dispatcher.dispatch(Event::COMPLETE);
}

}  // namespace

void UploadImageUtil::sendImageWIthId(uint32_t id, const QImage& picture, const QString& url) {
    const QString encoded = QString::fromLatin1(encodeJpeg(picture, JPEG_QUALITY).toBase64());
    const Value form = Value::record({{"uid", id}, {"uimage", encoded}});
    Http::fetch(HttpRequest::post(url, form), {Owner::process(), onReply});
}

}  // namespace photo
