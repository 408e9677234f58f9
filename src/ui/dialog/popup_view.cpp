#include "ui/dialog/popup_view.h"

#include "ui/dialog/dialog_slot.h"

namespace ui {
namespace {

constinit DialogSlot<PopUpView> slot;

}  // namespace

Ptr<IDialog> PopUpView::show(Ptr<Container> owner, Ptr<IPopUpViewContainer> content,
                             Ptr<UIPopupOptions> options, ClosedCallback callbackFunction) {
    // Made first, to note its flags: the former popup's callback may rewrite a record that both share.
    const auto popup = make<PopUpView>(content, std::move(options), std::move(callbackFunction));
    if (!slot.vacate() || !owner || !content)
        return nullptr;
    slot.fill(popup);
    popup->open(*owner);
    return popup;
}

PopUpView::PopUpView(Ptr<IPopUpViewContainer> content, Ptr<UIPopupOptions> options, ClosedCallback onClosed)
    : content_(std::move(content)),
      options_(orDefault(std::move(options))),
      pivotCenter_(options_->pivotCenter),
      modal_(options_->modal),
      onClosed_(std::move(onClosed)) {}

void PopUpView::open(Container& owner) {
    focus_.take(owner);
    const auto closeNow = [this] { close(); };
    shade_ = makeShade(*options_);
    addChild(shade_);
    if (!modal_)
        shade_->on(PointerEvent::CLICK, this, closeNow);

    const auto node = content_->displayObject();
    node->on(CONTENT_CLOSED, this, closeNow);
    node->on(CONTENT_RESIZED, this, &PopUpView::setContentPosition);
    addChild(node);
    // The content hears that it was added, and may have closed or replaced the popup already.
    if (!content_)
        return;
    setContentPosition();
    owner.addChild(share(this));
}

void PopUpView::setContentPosition() {
    if (!content_)
        return;
    const auto node = content_->displayObject();
    const QSizeF size = pivotCenter_ ? QSizeF(0, 0) : QSizeF(node->width(), node->height());
    node->setPosition(half(options_->screenWidth - size.width()),
                      half(options_->screenHeight - size.height()));
}

Ptr<IDialog> PopUpView::close(const Event*) {
    const auto content = std::exchange(content_, nullptr);
    if (!content)
        return nullptr;
    const auto self = share(this);
    const auto node = content->displayObject();
    slot.leave(this);
    shade_->clearDrawing();
    node->off(this);

    content->dispose();
    removeChild(node);
    removeChild(std::exchange(shade_, nullptr));
    // Before the callback, which may show the next dialog: that one then takes the focus over.
    focus_.giveBack();
    std::exchange(onClosed_, nullptr)(content);
    removeFromParent();
    return nullptr;
}

}  // namespace ui
