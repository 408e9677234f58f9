#include "screens/search/spy_item_render.h"

#include "account/players/player_search.h"
#include "platform/base/numbers.h"
#include "platform/symbols/library.h"

namespace screens {

QString SpyItemRender::getUrl(const QString& id) {
    return snapshotUrl(id);
}

void SpyItemRender::init() {
    setPointerChildren(false);
    face_ = Library::create(FACE);
    face_->setName("face");
    addChild(face_);
}

void SpyItemRender::setData(const Value& data) {
    stopLoad();
    TileItemRenderer::setData(data);
    const QString url = getUrl(data["id"].toText());
    if (url.isEmpty())
        return;
    // The snapshot covers the whole tile, whatever its own proportions, and takes the tile's shape.
    picture_ = make<BitmapDataLoader>(toInt32(face_->width()), toInt32(face_->height()), url);
    picture_->setName("picture");
    picture_->setMask(Library::create(FACE));
    addChild(picture_);
}

void SpyItemRender::stopLoad() {
    if (const auto picture = std::exchange(picture_, nullptr)) {
        picture->destroy();
        removeChild(picture);
    }
}

}  // namespace screens
