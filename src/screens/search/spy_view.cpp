#include "screens/search/spy_view.h"

#include "platform/symbols/library.h"
#include "screens/base/shortcuts.h"
#include "screens/search/player_record.h"

namespace screens {
namespace {

[[maybe_unused]] const bool registered = Navigation::add<SpyView>();

/// The channel and the placeholder, from the lock cover's corner.
constexpr QPointF VIDEO_IN_COVER{2, 1};
constexpr int PLACEHOLDER_NARROWER = 4;
/// A detail line longer than this puts the room on the same line.
constexpr int DETAIL_LINES = 2;

const PlayerSearchView::Look LOOK = {.title = &LangObjNew::and_spy_lbl,
                                     .description = &LangObjNew::and_spy_descr,
                                     .columns = 4,
                                     .margin = 0,
                                     .detailWidth = 280,
                                     .activateVip = &LangObjNew::and_spy_activatevip,
                                     .selectUser = &LangObjNew::and_spy_selectuser,
                                     .localized = true};

}  // namespace

SpyView::SpyView(const Ptr<Container>& stageRef, const QString& direction)
    : PlayerSearchView(stageRef, direction, LOOK) {}

void SpyView::destroy() {
    destroyStream(false);
    if (maskLock)
        maskLock->off(this);
    PlayerSearchView::destroy();
}

void SpyView::addBeside(double top) {
    maskLock = Library::create("lock_mask_mc");
    maskLock->setName("maskLock");
    maskLock->setPosition(0, top);
    videoAt_ = maskLock->position() + VIDEO_IN_COVER;

    placeholder_ = Library::create("user_mask");
    placeholder_->setName("video");
    placeholder_->setScale((maskLock->width() - PLACEHOLDER_NARROWER) / placeholder_->width());
    placeholder_->setPosition(videoAt_.x(), videoAt_.y());
    container->addChild(placeholder_);

    // The preview plays for everybody; without VIP the cover hides it and offers the status.
    maskLock->setVisible(!isVip());
    maskLock->setCursor(Cursor::Hand);
    maskLock->on(PointerEvent::CLICK, this, &SpyView::onActivateVipHandler);
    container->addChild(maskLock);
}

QSizeF SpyView::besideSize() const {
    return maskLock->bounds().size();
}

void SpyView::onUnreadableReply() {
    stopRefresh();
    tirrasol::facade->showAlert(JSON_ERROR, {this, &SpyView::goBack});
}

void SpyView::onUserItemSelected(const ListEvent& event) {
    const Value user = event.item->data();
    if (isVip()) {
        showPlayer(user);
        offerRoom();
    }
    server = user["server_ip"].toText();
    url = user["vc_id"].toText();
    room_id = roomOf(user);
    onShowClick();
}

void SpyView::showPlayer(const Value& user) {
    const QString who = nickOf(user) + " " + user["age"].toText() + ", " + user["city"].toText();
    const QString room = user["room_name"].toText();
    showDetail(who + "\n" + room);
    if (titleActivateVip->lineCount() > DETAIL_LINES)
        showDetail(who + " " + room);
}

void SpyView::onShowClick() {
    destroyStream();
    doCon();
    doStream();
    vcIn_->start();
}

void SpyView::destroyStream(bool doReconnect) {
    if (const auto channel = std::exchange(vcIn_, nullptr)) {
        channel->removeFromParent();
        channel->stop();
        channel->destroy();
    }
    if (const auto connection = std::exchange(con_, nullptr)) {
        connection->stop();
        connection->destroy(doReconnect);
    }
}

void SpyView::doCon() {
    con_ = make<video::Connection>();
    con_->server = "rtmp://" + server;
    con_->session = AppConfig::session_id;
}

void SpyView::doStream() {
    vcIn_ = make<video::VideoChannelIn1>(con_);
    vcIn_->setName("vcIn");
    vcIn_->setSize(VIDEO_SIZE.width(), VIDEO_SIZE.height());
    vcIn_->setUrl(url);
    vcIn_->switchAudio(true);
    vcIn_->setPosition(videoAt_.x(), videoAt_.y());
    container->addChildAt(vcIn_, container->indexOf(maskLock));
}

}  // namespace screens
