#include "engine_view.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

#include "platform/base/event_loop.h"
#include "platform/window/application.h"

namespace webview {
namespace {

using namespace std::chrono_literals;
using platform::Event;
using platform::LocationChangeEvent;
using platform::WebViewErrorEvent;

/// The engine's number for a navigation that was not made.
constexpr int REFUSED = -3;
/// How long the driver waits for a page to answer a question.
constexpr platform::Millis SCRIPT_PATIENCE = 2s;
/// How long a page's picture must stay the same to count as settled, and how often it is looked at.
constexpr platform::Millis PICTURE_SETTLING = 100ms;
constexpr int PICTURE_LOOKS = 10;
/// The zooms that the engine takes.
constexpr double MIN_ZOOM = 0.25, MAX_ZOOM = 5;

bool isWebAddress(const QUrl& url) {
    return url.scheme() == "http" || url.scheme() == "https";
}

/// What a listener is told of an address: the HTML that the client gives has none.
QString locationOf(const QUrl& url) {
    return isWebAddress(url) ? url.toString(QUrl::FullyEncoded) : QString();
}

/// The window that shows the stage: the one top-level window of the client that is no dialog.
QWidget* windowOf(const Stage& stage) {
    QWidget* candidate = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || qobject_cast<QDialog*>(widget) || widget->windowType() != Qt::Window)
            continue;
        if (widget->size() == stage.size())
            return widget;
        candidate = candidate ? candidate : widget;
    }
    return candidate;
}

/// The engine's own words for a failure, which name what went wrong and not where.
QString describe(const QWebEngineLoadingInfo& loading) {
    const QString words = loading.errorString();
    const bool namesPlace = words.contains("://") || words.contains(loading.url().host());
    return namesPlace || words.isEmpty()
               ? QString("The page could not be loaded (%1)").arg(loading.errorCode())
               : words;
}

/// Whether the engine has painted the page; it takes input from then on. The picture reaches the window a
/// little later.
constexpr auto PAINTED_SCRIPT = R"(performance.getEntriesByType("paint").length > 0)";

/// The smallest visible element whose text, or a button's caption, holds the wanted text; one whose text
/// is just that comes first. It answers [x, y, width, height, text] in page pixels, or null.
constexpr auto FIND_SCRIPT = R"((function (wanted) {
    function caption(element) {
        if (element instanceof HTMLInputElement)
            return /^(submit|button|reset)$/.test(element.type) ? element.value : "";
        return element.innerText || "";
    }
    function shows(element, box) {
        const style = getComputedStyle(element);
        return box.width > 0 && box.height > 0 && style.visibility !== "hidden" && box.bottom > 0 &&
               box.right > 0 && box.top < innerHeight && box.left < innerWidth;
    }
    let best = null;
    for (const element of document.querySelectorAll("body, body *")) {
        const text = caption(element).trim();
        if (!text.includes(wanted))
            continue;
        const box = element.getBoundingClientRect();
        if (!shows(element, box))
            continue;
        const exact = text === wanted, area = box.width * box.height;
        if (!best || exact > best.exact || (exact === best.exact && area <= best.area))
            best = {exact, area, answer: [box.left, box.top, box.width, box.height, text]};
    }
    return best && best.answer;
})(%1[0]))";

constexpr auto TEXT_SCRIPT = R"(document.body ? document.body.innerText : "")";

}  // namespace

void EngineView::init() {
    WebView::init();
    profile_ = std::make_unique<PassingProfile>();
    page_ = std::make_unique<GuardedPage>(profile_.get());
    QObject::connect(page_.get(), &QWebEnginePage::loadingChanged, page_.get(),
                     [this](const QWebEngineLoadingInfo& loading) { onLoadingChanged(loading); });
    QObject::connect(page_.get(), &QWebEnginePage::urlChanged, page_.get(),
                     [this](const QUrl& url) { onUrlChanged(url); });

    view_ = new QWebEngineView();
    view_->setPage(page_.get());
    // Its menu could save the page to disk or open it elsewhere.
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->hide();
}

EngineView::~EngineView() {
    dispose();
}

void EngineView::setStage(const Ptr<Stage>& stage) {
    stage_ = stage;
    place();
}

void EngineView::setViewport(std::optional<QRect> viewport) {
    viewport_ = viewport;
    place();
}

void EngineView::setZoom(double zoom) {
    if (std::isfinite(zoom) && zoom > 0)
        zoom_ = std::clamp(zoom, MIN_ZOOM, MAX_ZOOM);
    applyZoom();
}

void EngineView::applyZoom() {
    if (page_)
        page_->setZoomFactor(zoom_);
}

void EngineView::loadURL(const QString& url) {
    if (!page_)
        return;
    const QUrl address(url);
    page_->expectNoOwnContent();
    if (isWebAddress(address))
        page_->load(address);
    else
        report([this] { dispatch(WebViewErrorEvent(REFUSED, "Only web addresses are opened")); });
}

void EngineView::loadString(const QString& html) {
    if (!page_)
        return;
    page_->expectOwnContent();
    page_->setHtml(html);
}

QString EngineView::location() const {
    return page_ ? locationOf(page_->url()) : QString();
}

void EngineView::assignFocus() {
    if (view_)
        view_->setFocus(Qt::OtherFocusReason);
}

void EngineView::dispose() {
    delete view_.data();
    page_.reset();
    profile_.reset();
}

void EngineView::place() {
    const Ptr<Stage> stage = stage_.lock();
    QWidget* window = stage && viewport_ ? windowOf(*stage) : nullptr;
    if (!view_)
        return;
    if (!window) {
        view_->hide();
        return;
    }
    if (view_->parentWidget() != window)
        view_->setParent(window);
    view_->setGeometry(stageToWindow().mapRect(*viewport_));
    view_->show();
    view_->raise();
}

QTransform EngineView::stageToWindow() const {
    const Ptr<Stage> stage = stage_.lock();
    const QWidget* window = view_ ? view_->parentWidget() : nullptr;
    if (!stage || !window || stage->size().isEmpty())
        return {};
    return QTransform::fromScale(double(window->width()) / stage->size().width(),
                                 double(window->height()) / stage->size().height());
}

// What the page does reaches the listeners on the event thread's next turn, never inside the engine's call.

void EngineView::onLoadingChanged(const QWebEngineLoadingInfo& loading) {
    applyZoom();
    if (loading.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
        report([this] { dispatch(Event::COMPLETE); });
    else if (loading.status() == QWebEngineLoadingInfo::LoadFailedStatus)
        report([this, id = loading.errorCode(), text = describe(loading)] {
            dispatch(WebViewErrorEvent(id, text));
        });
}

void EngineView::onUrlChanged(const QUrl& url) {
    const QString location = locationOf(url);
    if (location == std::exchange(reportedLocation_, location))
        return;
    report([this, location] { dispatch(LocationChangeEvent(location)); });
}

void EngineView::report(std::function<void()> dispatching) {
    // Nothing is told once the page has gone.
    platform::postToEventLoop({this, [this, dispatching = std::move(dispatching)] {
                                   if (page_)
                                       dispatching();
                               }});
}

// The driver's side.

std::optional<QRect> EngineView::shownArea(const Stage& stage) const {
    if (!view_ || !view_->isVisible() || stage_.lock().get() != &stage)
        return std::nullopt;
    return viewport_;
}

QImage EngineView::picture() {
    if (!view_ || !viewport_)
        return {};
    // A frame of the engine may still be on its way to the window: the picture is taken once it stays.
    QImage picture = view_->grab().toImage();
    for (int look = 0; look < PICTURE_LOOKS; ++look) {
        platform::Application::runUntil([] { return false; }, PICTURE_SETTLING);
        QImage again = view_->grab().toImage();
        if (std::exchange(picture, std::move(again)) == picture)
            break;
    }
    return picture.scaled(viewport_->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QVariant EngineView::evaluate(const QString& script) {
    if (!page_)
        return {};
    auto answer = std::make_shared<std::optional<QVariant>>();
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                         [answer](const QVariant& result) { *answer = result; });
    platform::Application::runUntil([&] { return answer->has_value(); }, SCRIPT_PATIENCE);
    return answer->value_or(QVariant());
}

QString EngineView::text() {
    return evaluate(TEXT_SCRIPT).toString();
}

bool EngineView::isPainted() {
    return evaluate(PAINTED_SCRIPT).toBool();
}

std::optional<std::pair<QRectF, QString>> EngineView::find(const QString& text) {
    if (!isPainted())
        return std::nullopt;
    const QString wanted = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    const QVariantList found = evaluate(QString(FIND_SCRIPT).arg(wanted)).toList();
    if (found.size() != 5 || !viewport_ || !view_ || !page_)
        return std::nullopt;
    // Page pixels, enlarged by the zoom, are the view's widget pixels, which the window's scale maps from the
    // stage.
    const double zoom = page_->zoomFactor();
    const QRectF inView(found[0].toDouble() * zoom, found[1].toDouble() * zoom, found[2].toDouble() * zoom,
                        found[3].toDouble() * zoom);
    const QRectF onStage = stageToWindow().inverted().mapRect(inView.translated(view_->pos()));
    return std::pair(onStage.intersected(QRectF(*viewport_)), found[4].toString());
}

QWidget* EngineView::inputTarget() const {
    if (!view_)
        return nullptr;
    return view_->focusProxy() ? view_->focusProxy() : view_.data();
}

void EngineView::sendPointer(QEvent::Type type, QPointF point) {
    QWidget* target = inputTarget();
    if (!target)
        return;
    const QPointF inWindow = stageToWindow().map(point);
    const QPointF local = target->mapFrom(target->window(), inWindow);
    const bool pressed = type == QEvent::MouseButtonPress;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), button,
                      pressed ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void EngineView::movePointer(QPointF point) {
    sendPointer(QEvent::MouseMove, point);
}

void EngineView::pressPointer(QPointF point) {
    sendPointer(QEvent::MouseButtonPress, point);
}

void EngineView::releasePointer(QPointF point) {
    sendPointer(QEvent::MouseButtonRelease, point);
}

bool EngineView::hasFocus() const {
    if (!view_ || !view_->isVisible())
        return false;
    const QWidget* focused = view_->window()->focusWidget();
    return focused && (focused == view_ || view_->isAncestorOf(focused));
}

void EngineView::sendKey(int key, const QString& text) {
    QWidget* target = inputTarget();
    if (!target)
        return;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &event);
    }
}

void EngineView::typeText(const QString& text) {
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        const bool plain = upper.unicode() < 0x80 && upper.isLetterOrNumber();
        sendKey(plain ? upper.unicode() : 0, QString(character));
    }
}

void EngineView::pressKey(Qt::Key key) {
    static const std::map<Qt::Key, QString> texts = {
        {Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"}, {Qt::Key_Backspace, "\b"}};
    const auto text = texts.find(key);
    sendKey(key, text == texts.end() ? QString() : text->second);
}

}  // namespace webview
