/*
 * Drives the input field and the text area through taps and typed text, and checks the label, the
 * placeholder and the geometry that result. The fixture's show() adds a 206 by 68 field and keeps
 * its inner label in input, so inputBox() refers to the field shown last. A test that needs other
 * options must change them before it calls show(). The placeholder is a separate label, reached
 * through tfield(), as long as the field has a placeholder text.
 */
#include "support/stage_test.h"
#include "ui/text/ui_text_area.h"

namespace ui {
namespace {

class InputFields : public support::StageTest {
protected:
    template <class Field = UIInputField>
    Ptr<Field> show(const QString& placeholder) {
        const auto field = stage->add<Field>("field", "", placeholder, options);
        field->setSize(206, 68);
        // The type of field depends on the template parameter, so the word template is needed for
        // part<UILabel> to parse as a template call.
        input = field->template part<UILabel>("input");
        return field;
    }
    QRectF inputBox() const { return input->stageBounds(); }
    // The point lies outside the 206 by 68 field, so the tap takes the focus away from it.
    void blur() { tap(QPointF(500, 400)); }

    Ptr<UIInputOptions> options = shared(UIInputOptions());
    Ptr<UILabel> input;
};

TEST_F(InputFields, ShowThePlaceholderOnlyWhileEmptyAndUnfocused) {
    const auto field = show("Login");
    const auto placeholder = field->tfield();
    EXPECT_EQ(field->label(), "");
    EXPECT_TRUE(placeholder->visible());

    tap(field);
    EXPECT_FALSE(placeholder->visible());
    stage->typeText("a");
    blur();
    EXPECT_EQ(field->label(), "a");
    EXPECT_FALSE(placeholder->visible());

    field->setLabel("");
    EXPECT_TRUE(placeholder->visible());
    field->setLabel("b");
    // Unlike setLabel(""), clear() does not bring the placeholder back: it stays hidden as "b"
    // left it.
    field->clear();
    EXPECT_FALSE(placeholder->visible());

    // A written text decides alone, even under the focus; only the focus arriving hides it again.
    field->setFocus(stage.get());
    field->setLabel("");
    EXPECT_TRUE(placeholder->visible());
    blur();
    EXPECT_TRUE(placeholder->visible());
    tap(field);
    EXPECT_FALSE(placeholder->visible());
}

TEST_F(InputFields, TakeTheFocusFromATapOnTheSkinUnlessDisabled) {
    const auto field = show("");
    field->setDisplayAsPassword(true);
    field->setEnable(false);
    // The text box starts at x = 7, so (2, 2) hits only the skin around it.
    tap(QPointF(2, 2));
    tap(field);
    EXPECT_EQ(stage->focus(), nullptr);

    field->setEnable(true);
    tap(QPointF(2, 2));
    stage->typeText("secret");
    EXPECT_EQ(field->label(), "secret");
    // The label keeps the typed text; just the shown characters are masked.
    EXPECT_NE(input->shownText(), "secret");
}

TEST_F(InputFields, MayBeDestroyedByTheirOwnEnterKey) {
    const auto field = show("Login");
    EXPECT_FALSE(field->isEqual(field->tfield().get()));
    // The field is destroyed inside the dispatch of its own key event. The setters called
    // afterwards must neither fail nor create children again.
    field->on(KeyEvent::DOWN, owner, [&](Event& event) {
        if (field->isEqual(event.target()))
            field->destroy();
    });
    tap(field);
    key(Qt::Key_Return);
    field->setSize(10, 10);
    field->setLabel("late");
    EXPECT_EQ(field->childCount(), 0);
}

TEST_F(InputFields, KeepTheirBoxAndStyleWhateverTheText) {
    const auto field = show("Login");
    const QRectF box = inputBox();
    // The width is 206 less 7 on both sides, which is 192. The height is that of the placeholder,
    // centred in 68 and then moved up by 1.
    EXPECT_EQ(box, QRectF(7, half(68 - box.height()) - 1, 192, field->tfield()->height()));
    for (const char* text : {"Anna", ""}) {
        field->setLabel(text);
        EXPECT_EQ(inputBox(), box) << text;
    }
    field->setColor(0xFF0000);
    tap(field);
    stage->typeText("a");
    EXPECT_EQ(input->appliedStyle().color, 0xFF0000u);
}

TEST_F(InputFields, AlignThePlaceholderToASideOnlyOnASkinOfItsOwnSize) {
    // On the right, the text itself ends half the padding (7) before the edge of the 206-wide widget.
    const std::tuple<bool, const char*, const char*, bool> cases[] = {{false, "left", "center", false},
                                                                      {true, "left", "left", false},
                                                                      {true, "right", "left", true},
                                                                      {true, "top", "center", false}};
    for (const auto& [sourceSize, position, alignment, atRight] : cases) {
        options->sourceSize = sourceSize;
        options->labelPosition = position;
        const auto field = show("Login");
        // Two passes show that a repeated layout does not shift the placeholder further.
        for (int layout = 0; layout < 2; ++layout)
            field->render();
        const auto placeholder = field->tfield();
        // For a text 40 wide, x is 206 - 7 - 44 = 155, so the expected box is the input box moved
        // by 148.
        const double x = atRight ? 206 - 7 - (placeholder->textWidth() + 4) : 7;
        EXPECT_EQ(placeholder->appliedStyle().align, alignment) << position;
        EXPECT_EQ(placeholder->stageBounds(), inputBox().translated(x - 7, 0)) << position;
    }
}

TEST_F(InputFields, FitALatePlaceholderToTheirWidth) {
    const QString text = "Geben Sie hier Ihren Spitznamen ein";
    const auto field = show("");
    field->setPlaceholder("");
    // With no placeholder text there is no second label, and tfield() returns the input label
    // itself.
    EXPECT_EQ(field->tfield(), input);

    field->setPlaceholder(text);
    EXPECT_TRUE(field->tfield()->visible());
    EXPECT_EQ(field->tfield()->stageBounds(), inputBox());
    EXPECT_LE(field->tfield()->textWidth(), 188);
    field->setWidth(400);
    // In the wider field the text is as wide as in a label of its own, so the earlier fitting to
    // 192 does not stick.
    EXPECT_EQ(field->tfield()->textWidth(), make<UILabel>(text, 0, 14, options->fontFamily)->textWidth());
}

TEST_F(InputFields, ATextAreaWrapsInTheWholeHeightAndAppendsLines) {
    const auto area = show<UITextArea>("Status");
    // The box runs from y = 5 down to the bottom edge, 5 + 63 = 68, instead of being one centred
    // line.
    EXPECT_EQ(inputBox(), QRectF(7, 5, 192, 63));
    area->appendText("one");
    area->appendText("two");
    // Each appended text ends with its own line break, the last one included.
    EXPECT_EQ(area->label(), "one\ntwo\n");
    EXPECT_FALSE(area->tfield()->visible());

    area->setLabel(QString("word ").repeated(10));
    EXPECT_GT(input->lineCount(), 1);
    EXPECT_EQ(inputBox(), QRectF(7, 5, 192, 63));
}

}  // namespace
}  // namespace ui
