// The caret and the selection of a text field, and what the pointer, keys and input methods do to its text.
#pragma once

#include <optional>

#include <QRectF>

#include "platform/display/text_input.h"
#include "platform/text/styled_text.h"

class QPainter;

namespace platform {

class TextField;

/// Belongs to its field. The caret does not blink, so a focused field that rests costs no frames.
class TextEditor final : public TextInput {
public:
    /// Typing and pasting stop at this length, so that a huge clipboard cannot stall the layout.
    static constexpr int MAX_LENGTH = 32'000;

    explicit TextEditor(TextField& field);

    bool isEditable() const override;
    void setFocused(bool focused) override;
    void selectAll() override;
    void pressAt(QPointF point, int clicks, bool extend) override;
    void dragTo(QPointF point) override;
    void handleKey(const KeyStroke& stroke) override;
    void compose(const QInputMethodEvent& event) override;
    QVariant queryInputMethod(Qt::InputMethodQuery query) const override;

    void select(int anchor, int caret);
    QString selectedText() const;
    /// The program has replaced the text: the caret goes to its end.
    void restart();
    /// Puts what an input method is composing into the text that is shown.
    void insertPreedit(StyledText& shown) const;

    /// Both paint in the layout's coordinates.
    void paintSelection(QPainter& painter) const;
    void paintCaret(QPainter& painter) const;

private:
    const QString& text() const;
    int length() const { return static_cast<int>(text().size()); }
    int selectionStart() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }

    int positionAt(QPointF point) const;
    /// The next character or word boundary from the caret.
    int step(bool forward, bool byWord) const;
    QRectF caretRect() const;
    void revealCaret();
    void selectWordAt(int position);

    // Each of these tells whether the key was one of its own.
    bool runShortcut(const KeyStroke& stroke);
    bool moveCaret(const KeyStroke& stroke);
    void moveByLine(bool down, bool extend);
    void edit(const KeyStroke& stroke);

    void copy();
    void cut();
    void paste();
    void erase(bool forward, bool byWord);
    void insert(const QString& typed) { replace(selectionStart(), selectionEnd(), typed); }
    void replace(int from, int to, const QString& typed);
    void setPreedit(const QString& preedit, int caret);

    TextField& field_;
    int anchor_;
    int caret_;
    /// The x that Up and Down aim for, kept across shorter lines.
    std::optional<double> column_;
    QString preedit_;
    int preeditCaret_ = 0;
    bool focused_ = false;
    /// A word picked by a double click stays selected when the pointer slips before the release.
    bool dragSelects_ = false;
};

}  // namespace platform
