// A picture of fixed size that fills itself from an image address.
#pragma once

#include "photo/prelude.h"
#include "platform/display/bitmap.h"
#include "platform/net/http.h"

namespace photo {

/// Transparent until the image has come; then it holds the image scaled to cover its whole size, centred,
/// and announces `Event::COMPLETE` on itself. Only http and https addresses are loaded, and an image that
/// fails to arrive or to decode is only logged.
class BitmapDataLoader : public Bitmap {
public:
    /// An empty address loads nothing.
    BitmapDataLoader(int width, int height, QString url);

    /// Stops a load under way, so that nothing is announced any more; what was drawn stays.
    void destroy();
    /// The other way in: the address is fetched as bytes, which are then read as an image and drawn in the
    /// same way. No caller uses it.
    void loadBytes();

    /// Where an image of `source` size lands in one of `target` size: the cover scale and the offsets.
    static QTransform coverTransform(QSize source, QSize target);

protected:
    void init() override;

private:
    void onLoaded(const QImage& image, const QString& error);
    void onBytes(const HttpResponse& response);

    QSize size_;
    QString url_;
    HttpCall call_;
};

}  // namespace photo
