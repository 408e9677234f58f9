/*
 * Puts a stage into a native Qt widget and carries traffic both ways. Pointer, key and input
 * method events go from Qt through `event` and `feedStage` to the stage, while repaints, cursor
 * shapes and text input changes come back through the host interface. The first paint is the
 * turning point: it runs the opening callback, renders the stage, and only then lets the icon be
 * drawn.
 */
#include "platform/window/window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QInputMethod>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/base/event_loop.h"
#include "platform/base/log.h"
#include "platform/display/picture.h"
#include "platform/display/text_input.h"

namespace platform {
namespace {

Qt::CursorShape shapeOf(Cursor cursor) {
    switch (cursor) {
    case Cursor::Hand:
        return Qt::PointingHandCursor;
    case Cursor::Grab:
        return Qt::OpenHandCursor;
    case Cursor::Beam:
        return Qt::IBeamCursor;
    default:
        return Qt::ArrowCursor;
    }
}

}  // namespace

class Window::View final : public QWidget, private StageHost {
public:
    View(Ptr<Stage> stage, Callback<> opened) : stage_(std::move(stage)), opened_(std::move(opened)) {
        setFixedSize(stage_->size());
        // Qt no longer clears the area before a paint, so whatever the stage leaves undrawn in the
        // region is not filled in by Qt.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt reports moves only while a button is held, and the stage could not
        // follow a hovering pointer.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        // The stage is shared and may outlive the view, so the destructor takes this bare pointer
        // back.
        stage_->setHost(this);
    }

    ~View() override { stage_->setHost(nullptr); }

    // Before the first paint this only stores the function, and a second call replaces the first.
    // Afterwards it draws at once, since no further paint may come to trigger it.
    void setIcon(std::function<QImage()> draw) {
        icon_ = std::move(draw);
        if (stage_->paintCount() > 0)
            showIcon();
    }

private:
    void repaint(const QRect& area) override { update(area); }

    void showCursor(Cursor wanted) override {
        if (cursor().shape() != shapeOf(wanted))
            setCursor(shapeOf(wanted));
    }

    void textInputChanged(bool focusMoved) override {
        if (focusMoved) {
            const Ptr<Node> node = stage_->focus();
            // Composition begun in the former field is dropped before the input method is switched
            // on or off for the new one.
            QGuiApplication::inputMethod()->reset();
            setAttribute(Qt::WA_InputMethodEnabled,
                         node && node->textInput() && node->textInput()->isEditable());
        }
        updateMicroFocus();
    }

    void showKeyboard() override { QGuiApplication::inputMethod()->show(); }

    /// Every event passes here, so this is where a handler's exception ends.
    bool event(QEvent* event) override {
        // Starts as true, so an event whose handler throws counts as handled. Events that the
        // stage declines, paints among them, go on to QWidget.
        bool handled = true;
        guarded([&] { handled = feedStage(*event) || QWidget::event(event); });
        return handled;
    }

    bool feedStage(QEvent& event) {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
        // Qt reports the second press of a quick pair as a double click instead of a press. Taking
        // it as a press keeps both taps.
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            feedPointer(static_cast<QMouseEvent&>(event));
            return true;
        case QEvent::Leave:
            stage_->leavePointer();
            return true;
        // Returning true keeps the key from QWidget, which would otherwise use Tab to move its own
        // focus.
        case QEvent::KeyPress: {
            const auto& key = static_cast<QKeyEvent&>(event);
            stage_->pressKey({key.key(), key.text(), key.modifiers()});
            return true;
        }
        case QEvent::InputMethod:
            stage_->compose(static_cast<QInputMethodEvent&>(event));
            return true;
        default:
            return false;
        }
    }

    void feedPointer(const QMouseEvent& mouse) {
        // Moves are sorted out first because Qt gives them no button, and the left-button test
        // below would discard them.
        if (mouse.type() == QEvent::MouseMove)
            stage_->movePointer(mouse.position());
        else if (mouse.button() != Qt::LeftButton)
            return;
        else if (mouse.type() == QEvent::MouseButtonRelease)
            stage_->releasePointer(mouse.position());
        else
            stage_->pressPointer(mouse.position(), mouse.modifiers());
    }

    void paintEvent(QPaintEvent* event) override {
        // The exchange empties the member before the call, so the callback runs for the first
        // paint only, even if it throws.
        guarded(std::exchange(opened_, nullptr));
        QPainter painter(this);
        guarded([&] { stage_->render(painter, event->region()); });
        // The icon waits until the first picture is on its way to the screen.
        if (icon_)
            postTo(this, [this] { showIcon(); });
    }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        const Ptr<Node> node = stage_->focus();
        if (!node || !node->textInput())
            return QWidget::inputMethodQuery(query);
        const QVariant answer = node->textInput()->queryInputMethod(query);
        // A rectangle, such as that of the text cursor, is in the node's own coordinates. The
        // input method expects the widget's, which match the stage's because the view has the
        // stage's size.
        return answer.typeId() == QMetaType::QRectF ? node->stageTransform().mapRect(answer.toRectF())
                                                    : answer;
    }

    // Several paints may each post this call before it runs. The first takes the function out, and
    // the others find nothing to do.
    void showIcon() {
        if (const auto draw = std::exchange(icon_, nullptr))
            guarded([&] { setWindowIcon(QPixmap::fromImage(draw())); });
    }

    Ptr<Stage> stage_;
    Callback<> opened_;
    std::function<QImage()> icon_;
};

Window::Window(Ptr<Stage> stage, const QString& title, Callback<> opened)
    : view_(std::make_unique<View>(std::move(stage), std::move(opened))) {
    view_->setWindowTitle(title);
    view_->show();
}

// Defined here because the header only declares `View`, and the `unique_ptr` needs the full type
// to delete it.
Window::~Window() = default;

QSize Window::screenSize() {
    return QGuiApplication::primaryScreen()->availableSize();
}

void Window::setIcon(std::function<QImage()> draw) {
    view_->setIcon(std::move(draw));
}

QImage Window::screenshot() {
    // Read back from the window, so that a missed repaint shows just as it would to the user.
    QCoreApplication::sendPostedEvents();
    return view_->screen()->grabWindow(view_->winId()).toImage();
}

}  // namespace platform
