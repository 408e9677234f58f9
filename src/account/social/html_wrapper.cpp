#include "account/social/html_wrapper.h"

#include "platform/display/input_events.h"
#include "platform/symbols/library.h"

namespace account {

HTMLWrapper::HTMLWrapper(const Ptr<Stage>& stage, std::optional<QRect> viewport, double scale,
                         BusyIndicator callbacks)
    : stage_(stage),
      viewport_(viewport ? *viewport : QRect({}, stage ? stage->size() : QSize())),
      scale_(scale),
      callbacks_(std::move(callbacks)) {}

void HTMLWrapper::showPreloader() {
    callbacks_.show();
}

void HTMLWrapper::hidePreloader() {
    callbacks_.hide();
}

void HTMLWrapper::open(const QString& url) {
    const Ptr<WebView> view = webView();
    if (!view)
        return;  // Nothing would ever load, and so nothing would take the busy indicator away.
    view->loadURL(url);
    showPreloader();
}

void HTMLWrapper::close() {
    if (!webView_)
        return;
    closed_ = true;
    webView_->setViewport(std::nullopt);
    webView_->loadString("");
    if (const Ptr<Stage> stage = stage_.lock(); stage && closeButton_)
        stage->removeChild(closeButton_);
}

void HTMLWrapper::setFocus() {
    if (webView_)
        webView_->assignFocus();
}

Ptr<WebView> HTMLWrapper::webView() {
    const Ptr<Stage> stage = stage_.lock();
    if (madeWebView_ || !stage)
        return webView_;
    madeWebView_ = true;
    webView_ = WebView::create();
    if (webView_) {
        webView_->setStage(stage);
        // The page is enlarged with the game, so that it looks in a large window as at the design size.
        webView_->setZoom(scale_);
        // Before any provider listens, so that on each completion the window acts first.
        webView_->on(Event::COMPLETE, this, &HTMLWrapper::onPageComplete);
    }
    return webView_;
}

void HTMLWrapper::onPageComplete() {
    const Ptr<Stage> stage = stage_.lock();
    if (closed_ || !stage)
        return;
    webView_->setViewport(viewport_);
    placeCloseButton(*stage);
    hidePreloader();
}

void HTMLWrapper::placeCloseButton(Stage& stage) {
    if (!closeButton_) {
        closeButton_ = Library::create("close_mc");
        closeButton_->setName("close_btn");
        closeButton_->setScale(scale_);
        closeButton_->setCursor(Cursor::Hand);
        closeButton_->on(PointerEvent::CLICK, this, &HTMLWrapper::onCloseButton);
    }
    // Its bottom-left corner on the viewport's top-right one, just outside the page.
    closeButton_->setPosition(viewport_.x() + viewport_.width(), viewport_.y() - closeButton_->height());
    stage.addChild(closeButton_);
}

void HTMLWrapper::onCloseButton() {
    dispatch(CLOSING);
    close();
}

void HTMLWrapper::destroy() {
    if (webView_) {
        webView_->off(this);
        webView_->setViewport(std::nullopt);
        webView_->setStage(nullptr);
        webView_->dispose();
        webView_ = nullptr;
    }
    if (closeButton_) {
        closeButton_->off(this);
        if (const Ptr<Stage> stage = stage_.lock())
            stage->removeChild(closeButton_);
        closeButton_ = nullptr;
    }
    callbacks_ = {};
    viewport_ = {};
    stage_.reset();
}

}  // namespace account
