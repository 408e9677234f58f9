#include "platform/text/text_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTextBoundaryFinder>

#include "platform/text/fonts.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"

namespace platform {

namespace {

/// A middle tone, so that both light and dark text stay readable on it.
constexpr Rgb SELECTION_COLOR = 0x4D9BFF;
constexpr double SELECTION_ALPHA = 0.5;

/// The start of the character, as the user sees it, that `position` lies in.
int characterStart(const QString& text, int position) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    return static_cast<int>(finder.isAtBoundary() ? finder.position()
                                                  : std::max<qsizetype>(0, finder.toPreviousBoundary()));
}

/// What a field accepts of a typed or pasted text.
QString acceptable(const QString& typed, bool multiline, int room) {
    QString text = unifyLineBreaks(typed).replace(u'\t', u' ');
    if (!multiline)
        text.replace(u'\n', u' ');
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n'; });
    if (text.size() > room)
        text.truncate(characterStart(text.left(room + 2), room));
    return text;
}

}  // namespace

TextEditor::TextEditor(TextField& field) : field_(field), anchor_(length()), caret_(anchor_) {}

const QString& TextEditor::text() const {
    return field_.content_.text();
}

bool TextEditor::isEditable() const {
    return field_.editable();
}

void TextEditor::setFocused(bool focused) {
    field_.setProperty(focused_, focused);
    setPreedit({}, 0);
    if (focused && isEditable())
        revealCaret();
    else if (isEditable() && !field_.multiline())
        field_.setProperty(field_.scroll_, {});
}

void TextEditor::select(int anchor, int caret) {
    setPreedit({}, 0);
    column_.reset();
    field_.setProperty(anchor_, characterStart(text(), std::clamp(anchor, 0, length())));
    field_.setProperty(caret_, characterStart(text(), std::clamp(caret, 0, length())));
    revealCaret();
}

void TextEditor::selectAll() {
    select(0, length());
}

QString TextEditor::selectedText() const {
    return text().mid(selectionStart(), selectionEnd() - selectionStart());
}

void TextEditor::restart() {
    anchor_ = caret_ = length();
    column_.reset();
    setPreedit({}, 0);
    if (isEditable())
        revealCaret();
}

void TextEditor::pressAt(QPointF point, int clicks, bool extend) {
    setPreedit({}, 0);
    const int position = positionAt(point);
    dragSelects_ = clicks < 2;
    if (clicks < 2)
        select(extend ? anchor_ : position, position);
    else if (clicks == 2 && !field_.displayAsPassword())
        selectWordAt(position);
    else
        selectAll();
}

void TextEditor::dragTo(QPointF point) {
    if (dragSelects_)
        select(anchor_, positionAt(point));
}

void TextEditor::selectWordAt(int position) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text());
    finder.setPosition(position);
    const auto reasons = finder.boundaryReasons();
    const bool endsWord = reasons.testFlag(QTextBoundaryFinder::EndOfItem) &&
                          !reasons.testFlag(QTextBoundaryFinder::StartOfItem);
    if (!endsWord && position < length())
        finder.toNextBoundary();
    const auto end = static_cast<int>(finder.position());
    select(static_cast<int>(finder.toPreviousBoundary()), end);
}

int TextEditor::positionAt(QPointF point) const {
    return field_.layout().positionAt(point - field_.textOrigin(), field_.innerWidth());
}

int TextEditor::step(bool forward, bool byWord) const {
    const int limit = forward ? length() : 0;
    // Stopping at words would give away where a password has spaces.
    if (byWord && field_.displayAsPassword())
        return limit;
    QTextBoundaryFinder finder(byWord ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme, text());
    finder.setPosition(caret_);
    while ((forward ? finder.toNextBoundary() : finder.toPreviousBoundary()) >= 0) {
        if (!byWord || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
            return static_cast<int>(finder.position());
    }
    return limit;
}

QRectF TextEditor::caretRect() const {
    return field_.layout().caretRect(caret_ + preeditCaret_, field_.innerWidth());
}

void TextEditor::revealCaret() {
    if (focused_)
        field_.reveal(caretRect());
}

void TextEditor::handleKey(const KeyStroke& stroke) {
    if (!runShortcut(stroke) && !moveCaret(stroke))
        edit(stroke);
}

bool TextEditor::runShortcut(const KeyStroke& stroke) {
    struct Shortcut {
        Qt::KeyboardModifier modifier;
        Qt::Key key;
        void (TextEditor::*action)();
    };
    static constexpr Shortcut SHORTCUTS[] = {
        {Qt::ControlModifier, Qt::Key_A, &TextEditor::selectAll},
        {Qt::ControlModifier, Qt::Key_C, &TextEditor::copy},
        {Qt::ControlModifier, Qt::Key_Insert, &TextEditor::copy},
        {Qt::ControlModifier, Qt::Key_X, &TextEditor::cut},
        {Qt::ShiftModifier, Qt::Key_Delete, &TextEditor::cut},
        {Qt::ControlModifier, Qt::Key_V, &TextEditor::paste},
        {Qt::ShiftModifier, Qt::Key_Insert, &TextEditor::paste},
    };
    for (const auto& [modifier, key, action] : SHORTCUTS) {
        if (stroke.key == key && (stroke.modifiers & ~Qt::KeypadModifier) == modifier) {
            (this->*action)();
            return true;
        }
    }
    return false;
}

bool TextEditor::moveCaret(const KeyStroke& stroke) {
    const bool extend = stroke.modifiers.testFlag(Qt::ShiftModifier);
    const bool control = stroke.modifiers.testFlag(Qt::ControlModifier);
    const bool collapses = hasSelection() && !extend && !control;
    int target = 0;
    switch (stroke.key) {
    case Qt::Key_Left:
        target = collapses ? selectionStart() : step(false, control);
        break;
    case Qt::Key_Right:
        target = collapses ? selectionEnd() : step(true, control);
        break;
    case Qt::Key_Home:
        target = control ? 0 : field_.layout().lineOf(caret_).start();
        break;
    case Qt::Key_End:
        target = control ? length() : field_.layout().lineOf(caret_).lastPosition();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveByLine(stroke.key == Qt::Key_Down, extend);
        return true;
    default:
        return false;
    }
    select(extend ? anchor_ : target, target);
    return true;
}

void TextEditor::moveByLine(bool down, bool extend) {
    const double column = column_.value_or(caretRect().x());
    const TextLayout& layout = field_.layout();
    const TextLayout::Line* line = &layout.lineOf(caret_);
    int target = down ? length() : 0;
    if (line != (down ? &layout.lines().back() : &layout.lines().front()))
        target = layout.positionAt({column, std::next(line, down ? 1 : -1)->top}, field_.innerWidth());
    select(extend ? anchor_ : target, target);
    column_ = column;
}

void TextEditor::edit(const KeyStroke& stroke) {
    const bool control = stroke.modifiers.testFlag(Qt::ControlModifier);
    // Some systems report AltGr, which types characters, as Control with Alt.
    const bool isCommand = control != stroke.modifiers.testFlag(Qt::AltModifier);
    if (stroke.key == Qt::Key_Backspace || stroke.key == Qt::Key_Delete) {
        erase(stroke.key == Qt::Key_Delete, control);
    } else if (stroke.key == Qt::Key_Return || stroke.key == Qt::Key_Enter) {
        if (field_.multiline())
            insert("\n");
    } else if (!isCommand && !stroke.text.isEmpty() && stroke.text[0].category() != QChar::Other_Control) {
        insert(stroke.text);
    }
}

void TextEditor::copy() {
    if (hasSelection() && !field_.displayAsPassword())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TextEditor::cut() {
    copy();
    if (!field_.displayAsPassword())
        insert({});
}

void TextEditor::paste() {
    // Reading the clipboard may run the event loop, where anything can happen to the field.
    const auto held = share(&field_);
    if (const QString pasted = QGuiApplication::clipboard()->text(); !pasted.isEmpty())
        insert(pasted);
}

void TextEditor::erase(bool forward, bool byWord) {
    const int other = hasSelection() ? anchor_ : step(forward, byWord);
    replace(std::min(caret_, other), std::max(caret_, other), {});
}

void TextEditor::replace(int from, int to, const QString& typed) {
    const int room = std::max(0, MAX_LENGTH - length() + (to - from));
    const StyledText inserted(acceptable(typed, field_.multiline(), room),
                              field_.styleBefore(from < to ? from + 1 : from));
    if (!isEditable() || (from == to && inserted.isEmpty()))
        return;
    field_.reflow([&] {
        field_.content_.replace(from, to, inserted);
        anchor_ = caret_ = from + inserted.length();
    });
    column_.reset();
    revealCaret();
    // Last, because a listener may drop the field and this editor with it.
    field_.dispatch(Event(Event::CHANGE, true));
}

void TextEditor::compose(const QInputMethodEvent& event) {
    if (!isEditable())
        return;
    const auto held = share(&field_);
    setPreedit({}, 0);
    if (event.replacementLength() > 0) {
        const int from = std::clamp(caret_ + event.replacementStart(), 0, length());
        replace(from, from + std::min(event.replacementLength(), length() - from), event.commitString());
    } else if (!event.commitString().isEmpty() || !event.preeditString().isEmpty()) {
        insert(event.commitString());
    }

    const QString preedit = acceptable(event.preeditString(), false, MAX_LENGTH);
    auto caret = static_cast<int>(preedit.size());
    for (const auto& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            caret = std::clamp(attribute.start, 0, caret);
    }
    setPreedit(preedit, caret);
    revealCaret();
}

void TextEditor::setPreedit(const QString& preedit, int caret) {
    field_.setLayoutProperty(preedit_, preedit);
    field_.setProperty(preeditCaret_, caret);
}

void TextEditor::insertPreedit(StyledText& shown) const {
    if (preedit_.isEmpty())
        return;
    TextStyle style = field_.styleBefore(caret_);
    style.underline = true;
    shown.replace(caret_, caret_, {preedit_, style});
}

QVariant TextEditor::queryInputMethod(Qt::InputMethodQuery query) const {
    const bool secret = field_.displayAsPassword();
    const QString visible = secret ? field_.content_.masked().text() : text();
    switch (query) {
    case Qt::ImEnabled:
        return isEditable();
    case Qt::ImHints:
        if (secret)
            return int(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase |
                       Qt::ImhNoPredictiveText);
        return int(field_.multiline() ? Qt::ImhMultiLine : Qt::ImhNone);
    case Qt::ImCursorRectangle:
        return caretRect().translated(field_.textOrigin());
    case Qt::ImFont:
        return Fonts::resolve(field_.styleBefore(caret_));
    case Qt::ImCursorPosition:
    case Qt::ImAbsolutePosition:
        return caret_;
    case Qt::ImAnchorPosition:
        return anchor_;
    case Qt::ImSurroundingText:
        return visible;
    case Qt::ImCurrentSelection:
        return visible.mid(selectionStart(), selectionEnd() - selectionStart());
    default:
        return {};
    }
}

void TextEditor::paintSelection(QPainter& painter) const {
    if (!focused_ || !hasSelection())
        return;
    for (const QRectF& rect :
         field_.layout().rangeRects(selectionStart(), selectionEnd(), field_.innerWidth()))
        painter.fillRect(rect, rgba(SELECTION_COLOR, SELECTION_ALPHA));
}

void TextEditor::paintCaret(QPainter& painter) const {
    if (focused_ && isEditable() && !hasSelection())
        painter.fillRect(caretRect(), rgba(field_.styleBefore(caret_).color));
}

}  // namespace platform
