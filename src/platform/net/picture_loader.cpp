/*
 * Fetches a whole reply and decodes its body, so that `done` receives either a picture or a
 * reason.
 */
#include "platform/net/picture_loader.h"

#include "platform/display/picture.h"
#include "platform/net/url.h"

namespace platform {

HttpCall loadPicture(const QString& url, Callback<const QImage&, const QString&> done) {
    const auto decode = [url, done](const HttpResponse& response) {
        // Statuses from 400 upwards end here too, as they set the error; an error page is never
        // decoded.
        if (!response.ok())
            return done({}, response.error);
        const QImage picture = decodePicture(response.body);
        done(picture,
             picture.isNull() ? "The picture is broken or too large: " + addressForLog(url) : QString());
    };
    return Http::fetch(HttpRequest::get(url), {done.owner(), decode});
}

}  // namespace platform
