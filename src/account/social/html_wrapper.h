// The window of a social sign-in: a web page in a rectangle of the stage, with a close button at its corner.
// The start screen also shows its busy indicator through it.
#pragma once

#include <optional>

#include "account/prelude.h"
#include "platform/device/web_view.h"
#include "platform/display/stage.h"

namespace account {

/// What a provider of the social sign-in knows of its window.
class IHTMLWrapper {
public:
    /// Sent, as a plain event, when the user presses the close button; the window then closes itself.
    static constexpr auto CLOSING = "closing";

    virtual ~IHTMLWrapper() = default;

    virtual void showPreloader() = 0;
    virtual void hidePreloader() = 0;
    /// Loads the page and shows the busy indicator, which stays until the page has loaded.
    virtual void open(const QString& url) = 0;
    /// Hides the page and blanks it, and takes the close button away.
    virtual void close() = 0;
    /// Gives the page the keyboard focus.
    virtual void setFocus() = 0;
    /// While the window is closed, a page that finishes loading stays hidden.
    virtual void setIsClosed(bool closed) = 0;
    /// The page's view, made on first need: its completions, changes of location and load errors, and its
    /// location. Null where the device has no web view.
    virtual Ptr<WebView> webView() = 0;
    /// The window itself, which sends `CLOSING`.
    virtual Ptr<EventDispatcher> htmlwrapper() = 0;
};

class HTMLWrapper : public EventDispatcher, public IHTMLWrapper {
public:
    struct BusyIndicator {
        Callback<> show;
        Callback<> hide;
    };

    /// Without a viewport the window takes the whole stage, as it measures now. The web engine is loaded
    /// only when a page is wanted, so a window that only shows the busy indicator costs nothing more.
    explicit HTMLWrapper(const Ptr<Stage>& stage, std::optional<QRect> viewport = {}, double scale = 1,
                         BusyIndicator callbacks = {});

    void showPreloader() override;
    void hidePreloader() override;
    void open(const QString& url) override;
    void close() override;
    void setFocus() override;
    void setIsClosed(bool closed) override { closed_ = closed; }
    Ptr<WebView> webView() override;
    Ptr<EventDispatcher> htmlwrapper() override { return share(this); }

    /// Lets go of the web view, the close button and the stage; the window shows nothing afterwards.
    void destroy();

    QRect viewport() const { return viewport_; }

private:
    void onPageComplete();
    void placeCloseButton(Stage& stage);
    void onCloseButton();

    bool closed_ = false;
    Weak<Stage> stage_;
    QRect viewport_;
    double scale_;
    BusyIndicator callbacks_;
    Ptr<WebView> webView_;
    bool madeWebView_ = false;
    Ptr<Container> closeButton_;
};

}  // namespace account
