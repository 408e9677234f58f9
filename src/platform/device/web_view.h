// A browser page in a rectangle of the stage, for the social networks' sign-in pages.
#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include "platform/events/event_dispatcher.h"

namespace platform {

class Stage;

/// The page failed to load.
class WebViewErrorEvent : public Event {
public:
    static constexpr auto ERROR = "webViewError";

    WebViewErrorEvent(int errorID, QString text) : Event(ERROR), errorID(errorID), text(std::move(text)) {}

    const int errorID;
    const QString text;  ///< What went wrong, without the address.
};

/// The page moved to another address, by a link, a form, a script or a redirect.
class LocationChangeEvent : public Event {
public:
    static constexpr auto LOCATION_CHANGE = "locationChange";

    explicit LocationChangeEvent(QString location) : Event(LOCATION_CHANGE), location(std::move(location)) {}

    const QString location;
};

/// It dispatches `Event::COMPLETE` when a page (or a text given to `loadString`) has loaded,
/// `LocationChangeEvent` when the address changes, and `WebViewErrorEvent` when a page fails.
///
/// The view keeps nothing on disk, reads no local file, verifies certificates as every other request of
/// the client does (`TIRRASOL_CA_FILE` included), and only follows http and https addresses. Its events
/// come on the event thread. None of its events, and none of its log lines, are written with an address.
class WebView : public EventDispatcher {
public:
    /// A new view; the web engine is loaded from its plug-in on the first call. Null where the device has
    /// no web view.
    static Ptr<WebView> create();

    /// Where the view is shown; null takes it away. It shows only while it also has a viewport.
    virtual void setStage(const Ptr<Stage>& stage) = 0;
    /// In stage pixels; none hides the view.
    virtual void setViewport(std::optional<QRect> viewport) = 0;
    virtual std::optional<QRect> viewport() const = 0;
    /// How many stage pixels a pixel of the page takes; 1 at first. A caller that scales its screens to the
    /// window gives the same scale, so that a page looks in a large window as it does at the design size.
    /// Where a view cannot zoom, its pages keep their own size.
    virtual void setZoom(double /*zoom*/) {}

    virtual void loadURL(const QString& url) = 0;
    /// Shows this HTML as the page, with no address of its own.
    virtual void loadString(const QString& html) = 0;
    /// The address of the page shown; empty before the first.
    virtual QString location() const = 0;
    /// Gives the view the keyboard focus.
    virtual void assignFocus() = 0;
    /// Ends the page and frees the engine's resources for it; the view does nothing afterwards.
    virtual void dispose() = 0;
};

/// What makes the views: the plug-in's engine, which lasts as long as the program, or one put in its place.
class WebEngine {
public:
    /// `create` asks `engine`, which must outlive its use, instead of the plug-in; null goes back to it.
    static void install(WebEngine* engine);

    virtual ~WebEngine() = default;
    virtual Ptr<WebView> createView() = 0;
};

/// Whether a server's certificate chain (DER, the server's own first) is vouched for, for that host and at
/// this moment, by the certificates that the client trusts besides the system's. The engine checks the
/// system's itself; this covers what `TIRRASOL_CA_FILE` adds.
bool isVouchedForByAddedCertificates(const QList<QByteArray>& chain, const QString& host);

/// The driver's reach into the pages that show: it looks at them and acts in them as a user would. No part
/// of the client uses it. Points and rectangles are in stage pixels.
class WebPageProbe {
public:
    /// The views that show on this stage now, in the order in which they were made.
    static std::vector<Ptr<WebPageProbe>> shownOn(const Stage& stage);

    virtual ~WebPageProbe();

    /// Where the page stands, while it shows on that stage.
    virtual std::optional<QRect> shownArea(const Stage& stage) const = 0;
    /// Whether the engine has painted the page that loaded last, from which moment the page takes input;
    /// until then nothing in it counts as shown. The picture reaches the window a moment later.
    virtual bool isPainted() = 0;
    /// What the page shows now, at the size of its area.
    virtual QImage picture() = 0;
    /// All text that the page shows.
    virtual QString text() = 0;
    /// The smallest element that shows the text, and its own text; none when no element does, or while the
    /// page is not painted.
    virtual std::optional<std::pair<QRectF, QString>> find(const QString& text) = 0;

    virtual void movePointer(QPointF point) = 0;
    virtual void pressPointer(QPointF point) = 0;
    virtual void releasePointer(QPointF point) = 0;
    /// Whether the keys that the user types go to the page.
    virtual bool hasFocus() const = 0;
    virtual void typeText(const QString& text) = 0;
    virtual void pressKey(Qt::Key key) = 0;
};

}  // namespace platform

/// The entry point of the web view plug-in.
extern "C" platform::WebEngine* tirrasolWebEngine();
