// The client's web view on the web engine: a child widget of the window, laid over the stage at its viewport.
#pragma once

#include <functional>
#include <memory>

#include <QEvent>
#include <QPointer>
#include <QWebEngineView>

#include "guarded_page.h"
#include "platform/device/web_view.h"
#include "platform/display/stage.h"

namespace webview {

using platform::Ptr;
using platform::Stage;
using platform::Weak;

class EngineView final : public platform::WebView, public platform::WebPageProbe {
public:
    ~EngineView() override;

    void setStage(const Ptr<Stage>& stage) override;
    void setViewport(std::optional<QRect> viewport) override;
    std::optional<QRect> viewport() const override { return viewport_; }
    void setZoom(double zoom) override;
    void loadURL(const QString& url) override;
    void loadString(const QString& html) override;
    QString location() const override;
    void assignFocus() override;
    void dispose() override;

    std::optional<QRect> shownArea(const Stage& stage) const override;
    bool isPainted() override;
    QImage picture() override;
    QString text() override;
    std::optional<std::pair<QRectF, QString>> find(const QString& text) override;
    void movePointer(QPointF point) override;
    void pressPointer(QPointF point) override;
    void releasePointer(QPointF point) override;
    bool hasFocus() const override;
    void typeText(const QString& text) override;
    void pressKey(Qt::Key key) override;

private:
    void init() override;

    /// Lays the view over the stage's window, or hides it while it has no stage, window or viewport.
    void place();
    /// From stage pixels to the window's.
    QTransform stageToWindow() const;
    /// Gives the page the zoom; the engine may go back to its own on a new page.
    void applyZoom();
    void onLoadingChanged(const QWebEngineLoadingInfo& loading);
    void onUrlChanged(const QUrl& url);
    /// Dispatches on the event thread's next turn, never inside the engine's call.
    void report(std::function<void()> dispatching);

    /// What a script in a world apart from the page's own gives; invalid when the page gives nothing in time.
    QVariant evaluate(const QString& script);
    /// The widget that takes the page's input.
    QWidget* inputTarget() const;
    void sendPointer(QEvent::Type type, QPointF point);
    void sendKey(int key, const QString& text);

    // The page goes before its profile.
    std::unique_ptr<PassingProfile> profile_;
    std::unique_ptr<GuardedPage> page_;
    /// The window owns it once it stands there.
    QPointer<QWebEngineView> view_;
    Weak<Stage> stage_;
    std::optional<QRect> viewport_;
    double zoom_ = 1;
    QString reportedLocation_;
};

}  // namespace webview
