#include "platform/text/text_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPainter>

#include "platform/display/text_input.h"
#include "support/stage_test.h"

using namespace platform;

namespace {

class TextFieldTest : public support::StageTest {
protected:
    void SetUp() override {
        // Pure red is what ink() looks for. The height of 28 holds exactly one line of 24 and both
        // margins.
        field->setDefaultStyle({.size = 20, .color = 0xFF0000});
        field->setSize(200, 28);
        stage->addChild(field);
    }

    /// The rectangle around all that is painted in the text's colour.
    QRect ink() {
        const QImage image = stage->snapshot();
        QRect bounds;
        for (int y = 0; y < 150; ++y) {
            for (int x = 0; x < 400; ++x) {
                // White, grey and black have equal red and green and drop out, as do the faint
                // edges of smoothed letters.
                if (const QRgb pixel = image.pixel(x, y); qRed(pixel) - qGreen(pixel) > 128)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    Ptr<TextField> field = make<TextField>();
};

class TextEditingTest : public TextFieldTest {
protected:
    void SetUp() override {
        // The field must be on the stage before it can be tapped, so the base goes first.
        TextFieldTest::SetUp();
        field->setEditable(true);
        tap(field);
    }

    // Sends one step of an input method: the commit becomes real text, while the preedit is what
    // is still being composed.
    void compose(const QString& preedit, const QString& commit = {}) {
        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit);
        stage->compose(event);
    }
    QVariant query(Qt::InputMethodQuery query) { return field->textInput()->queryInputMethod(query); }
    QRectF caret() { return query(Qt::ImCursorRectangle).toRectF(); }

    QClipboard& clipboard = *QGuiApplication::clipboard();
};

}  // namespace

TEST_F(TextFieldTest, AutoSizeFollowsTheTextUntilItIsSwitchedOff) {
    field->setAutoSize(TextField::AutoSize::Left);
    EXPECT_EQ(field->bounds().size(), QSizeF(4, 4));
    field->setHtmlText("Hello<br><font size='10'>you</font>");
    // One line at size 20 gives 24, one at size 10 gives 12, and the margins add 4.
    const QSizeF size(field->textWidth() + 4, 24 + 12 + 4);
    EXPECT_EQ(field->bounds().size(), size);

    // Switching off keeps the last measured size, so the longer text is cut at the box and does
    // not widen it.
    field->setAutoSize(TextField::AutoSize::None);
    field->setText("A much longer text than before");
    EXPECT_EQ(field->bounds().size(), size);
    EXPECT_LT(ink().right(), size.width());
}

TEST_F(TextFieldTest, TextThatIsNeverSeenIsNeverLaidOut) {
    const int before = TextField::layoutCount();
    // Far below the visible part of the stage. No call up to the count may force a layout, not
    // even asking for the height.
    field->setY(5000);
    field->setAutoSize(TextField::AutoSize::Left);
    field->setText("Far below");
    stage->snapshot();
    field->setAutoSize(TextField::AutoSize::None);
    field->setWidth(120);
    EXPECT_EQ(field->height(), 28);
    stage->snapshot();
    EXPECT_EQ(TextField::layoutCount(), before);

    field->setY(0);
    EXPECT_FALSE(ink().isEmpty());
    // The same text and the same style again must not throw the layout away, so the count grows by
    // one in all.
    field->setText("Far below");
    field->applyStyle(field->defaultStyle());
    stage->snapshot();
    EXPECT_EQ(TextField::layoutCount(), before + 1);
}

TEST_F(TextFieldTest, WrapsWordsAndTextsThatHaveNoBreak) {
    field->setWordWrap(true);
    // The pieces stand for text with spaces, a single word wider than the box, and a script
    // written without spaces. The limit of 196 is the width of 200 less both margins.
    for (const QString piece : {"word ", "W", "你好"}) {
        field->setText(piece.repeated(30));
        EXPECT_LE(field->textWidth(), 196) << piece;
        EXPECT_GT(field->lineCount(), 2) << piece;
        EXPECT_EQ(field->textHeight(), 24 * field->lineCount()) << piece;
    }
}

TEST_F(TextFieldTest, AlignmentFollowsTheBox) {
    field->setHtmlText("<p align='center'>HH</p>");
    EXPECT_NEAR(ink().center().x(), 100, 2);
    // A new width alone has to move text that is already set.
    field->setWidth(300);
    EXPECT_NEAR(ink().center().x(), 150, 2);
    field->setHtmlText("<p align='right'>HH</p>");
    EXPECT_NEAR(ink().right(), 296, 2);
}

TEST_F(TextFieldTest, ABoxOfTheTextsHeightCutsNoAccentOrDescender) {
    // Leaves room above the field, so that ink beyond its upper edge would still be seen.
    field->setY(20);
    field->setText("ÅЙÉgjyр你");
    const QRect boxed = ink();
    field->setAutoSize(TextField::AutoSize::Left);
    EXPECT_EQ(ink(), boxed);
}

TEST_F(TextFieldTest, ShrinksAndThenCutsTextThatHasToFit) {
    field->setFitSize({100, 0});
    for (const QString text : {"A long caption", "A caption that is far too long for any size"}) {
        field->setText(text);
        // The upper bound is 100 less the margins; the lower one catches text that was shrunk or
        // cut more than needed.
        EXPECT_THAT(field->textWidth(), testing::AllOf(testing::Gt(80), testing::Le(96))) << text;
        EXPECT_EQ(field->textHeight(), 24);
        // Cutting affects what is shown, while text() still gives the whole caption.
        EXPECT_EQ(field->text(), text);
    }
    field->setWordWrap(true);
    field->setFitSize({200, 44});
    EXPECT_LE(field->textHeight(), 40);
}

TEST_F(TextEditingTest, KeysMoveAndEraseWholeCharactersAndWords) {
    struct Case {
        std::vector<KeyStroke> keys;
        const char* result;
    };
    const Qt::KeyboardModifiers control = Qt::ControlModifier, shift = Qt::ShiftModifier;
    // The caret starts at the end, and the "|" typed last marks where it ended up or replaces the
    // selection. In the second case Left passes the emoji and then the space, and Control with
    // Backspace takes "two". The emoji consists of several code units but has to move and vanish
    // as one. Keys such as Escape bring a control character along, which must not be inserted.
    const Case cases[] = {
        {{{Qt::Key_Backspace}}, "one two |"},
        {{{Qt::Key_Left}, {Qt::Key_Left}, {Qt::Key_Backspace, {}, control}}, "one | 👍🏽"},
        {{{Qt::Key_Left}, {Qt::Key_Delete}, {Qt::Key_Delete}}, "one two |"},
        {{{Qt::Key_Home}, {Qt::Key_Backspace}, {Qt::Key_Right, {}, control | shift}}, "|two 👍🏽"},
        {{{Qt::Key_Home, {}, shift}, {Qt::Key_Right}}, "one two 👍🏽|"},
        {{{Qt::Key_A, "\x01", control}}, "|"},
        {{{Qt::Key_Return, "\r"}, {Qt::Key_Escape, "\x1B"}, {Qt::Key_B, "b", control}}, "one two 👍🏽|"},
    };
    for (const auto& [keys, result] : cases) {
        field->setText("one two 👍🏽");
        for (const KeyStroke& stroke : keys)
            stage->pressKey(stroke);
        stage->typeText("|");
        EXPECT_EQ(field->text(), result);
    }
}

TEST_F(TextEditingTest, UpAndDownKeepTheirColumn) {
    field->setMultiline(true);
    field->setText("0000\n0\n000");
    // The caret starts in column 3 of the last line. The middle line is too short and holds it at
    // column 1, but the next step up returns to column 3, where Return splits "0000" into "000"
    // and "0".
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(field->text(), "000\n0\n0\n000");
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(field->selectedText(), "0\n0");
}

TEST_F(TextEditingTest, ThePointerSelects) {
    field->setText("one two");
    // Takes the caret behind "one two" and steps back to about the gap before "two"; 15 pixels
    // further right is inside that word.
    const QPointF between(caret().x() - 37, 14);
    field->setText("one two six");
    stage->pressPointer({1, 14});
    // The drag ends far outside the field and must still select up to the end of the text.
    stage->movePointer({500, 300});
    stage->releasePointer({500, 300});
    EXPECT_EQ(field->selectedText(), "one two six");

    tap(between + QPointF(15, 0));
    EXPECT_EQ(field->selectedText(), "");
    // The second tap on the same spot counts as a double one and selects the word; the first just
    // places the caret.
    tap(between + QPointF(15, 0));
    EXPECT_EQ(field->selectedText(), "two");
}

TEST_F(TextEditingTest, PastesOnOneLineAndNeverGivesAPasswordAway) {
    // The line break of two characters and the tab each become one space.
    clipboard.setText("a\r\nb\tc");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "a b c");

    field->setDisplayAsPassword(true);
    // Select all, copy and cut: the clipboard must stay as it was and the five characters must
    // remain.
    for (const Qt::Key code : {Qt::Key_A, Qt::Key_C, Qt::Key_X})
        key(code, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), "a\r\nb\tc");
    EXPECT_EQ(field->shownText(), "•••••");
    // The input method is a way out too, so it gets the dots and a hint that the text is hidden.
    EXPECT_EQ(query(Qt::ImSurroundingText).toString(), "•••••");
    EXPECT_TRUE(query(Qt::ImHints).toInt() & Qt::ImhHiddenText);

    field->setDisplayAsPassword(false);
    // The same selection can be cut once the field is no password, so the refusal above was due to
    // that setting.
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard.text(), "a b c");
    EXPECT_EQ(field->text(), "");
}

TEST_F(TextEditingTest, TextThatIsOnlySelectableDoesNotChange) {
    field->setEditable(false);
    field->setSelectable(true);
    field->setText("fixed");
    key(Qt::Key_A, Qt::ControlModifier);
    // Cutting from a field that can't be edited still copies, but takes nothing away.
    key(Qt::Key_X, Qt::ControlModifier);
    stage->typeText("x");
    compose({}, "好");
    EXPECT_EQ(field->text(), "fixed");
    EXPECT_EQ(clipboard.text(), "fixed");
}

TEST_F(TextEditingTest, ComposedTextCountsOnlyOnceItIsCommitted) {
    int changes = 0;
    // Listens on the stage, which the event reaches from the field.
    stage->on(Event::CHANGE, owner, [&] { ++changes; });
    field->setText("<>");
    key(Qt::Key_Left);
    compose("ni");
    EXPECT_EQ(field->shownText(), "<ni>");
    EXPECT_EQ(field->text(), "<>");
    EXPECT_EQ(changes, 0);
    // One event may commit a character and start the next composition. The commit is the one
    // change that is reported.
    compose("h", "你");
    EXPECT_EQ(field->shownText(), "<你h>");
    EXPECT_EQ(changes, 1);
    // Losing the focus drops the "h", which was never committed.
    stage->setFocus(nullptr);
    EXPECT_EQ(field->shownText(), "<你>");
}

TEST_F(TextEditingTest, TheCaretShowsInAnEmptyFieldAndStaysInView) {
    // The caret is painted in the text's colour, so ink() sees it: one pixel wide, a line high,
    // just inside the margins.
    EXPECT_EQ(ink(), QRect(2, 2, 1, 24));
    stage->typeText(QString("wide ").repeated(12));
    // The text is much wider than the box, so the field has to scroll to keep the caret at its
    // right edge, and back again for Home.
    EXPECT_GT(caret().x(), 190);
    EXPECT_TRUE(field->bounds().contains(caret()));
    key(Qt::Key_Home);
    EXPECT_EQ(caret().x(), 2);

    // Wrapped, the same text needs several lines in a box that holds one, so now the view has to
    // follow downwards.
    field->setWordWrap(true);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(field->bounds().contains(caret()));

    field->setText({});
    stage->setFocus(nullptr);
    EXPECT_TRUE(ink().isEmpty());
}

TEST_F(TextEditingTest, AChangeListenerMayDropTheField) {
    // The exchange clears the test's pointer before the field leaves the stage, so that reference
    // is gone when the listener returns. The event is raised in the middle of compose(), which
    // still has the "h" to deal with and must cope with the field's removal.
    field->on(Event::CHANGE, owner, [&] { std::exchange(field, nullptr)->removeFromParent(); });
    compose("h", "你");
    EXPECT_EQ(stage->focus(), nullptr);
}
