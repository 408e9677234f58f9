/*
 * Opens alerts and confirmations through small helpers and checks layout, answers, stacking and
 * keyboard focus. The fixture holds the style objects, which a test changes before it opens a box,
 * and the answers list, to which the callbacks write. An alert answers only when its button is
 * tapped, whereas a confirmation answers "no" to every tested end but its OK button. Opening a box
 * of one kind replaces the open box of that kind, while an alert and a confirmation can be open
 * together. Closing a box gives the focus back to the field that had it, unless the focus has
 * moved or another box is still open.
 */
#include "support/stage_test.h"
#include "ui/dialog/alert.h"
#include "ui/dialog/confirm.h"
#include "ui/text/ui_label.h"

namespace ui {
namespace {

class MessageBoxes : public support::StageTest {
protected:
    Ptr<UIAlertOptions> alertStyle() { return shared(UIAlertOptions(box, screen, label, button)); }
    Ptr<UIConfirmOptions> confirmStyle() {
        // No cancel button style is given, so the cancel button uses that of the OK button. The 16
        // is the vertical gap, and the 10 separates the two buttons.
        return shared(UIConfirmOptions(box, screen, label, button, nullptr, 16, 10));
    }
    Ptr<IDialog> alert(const QString& text) {
        return Alert::show(text, stage, alertStyle(), {owner, [this, text] { answers << text; }});
    }
    Ptr<IDialog> confirm(const QString& text) {
        // Captures the text by value, because the answer comes after confirm() has returned.
        const auto note = [this, text](bool yes) { answers << text + (yes ? " yes" : " no"); };
        return Confirm::show(text, stage, confirmStyle(), {owner, note});
    }
    Ptr<UILabel> message(const QString& kind = "alert") { return stage->part<UILabel>(kind + ".message"); }
    // Lists the stage's children from bottom to top, so "shadow_bg alert" means a shade with the
    // box above it.
    QString layers() const {
        QStringList names;
        for (const auto& child : stage->children())
            names << child->name();
        return names.join(' ');
    }
    /// The name of the node that has the keyboard focus; empty when none has.
    QString focused() const {
        const auto node = stage->focus();
        return node ? node->name() : QString();
    }

    void SetUp() override {
        box->padding->top = 20;
        box->padding->bottom = 0;
    }

    Ptr<UIContainerOptions> box =
        shared(UIContainerOptions{.backgroundSkin = "alertback_mc", .containerWidth = 380});
    Ptr<UIPopupOptions> screen = shared(UIPopupOptions{.screenHeight = 442});
    // The button's style is built with this same object, so a change to it concerns the message
    // and the button's caption alike.
    Ptr<UILabelOptions> label =
        shared(UILabelOptions(shared(UIFontOptions{.color = 0xFFFFFF, .fontSize = 20})));
    Ptr<UIButtonV2Options> button = shared(
        UIButtonV2Options(shared(UIContainerOptions{
                              .backgroundSkin = "iosbtnbg_mc", .supportBgSize = true, .containerWidth = 120}),
                          label));
    QStringList answers;
};

TEST_F(MessageBoxes, AlertGrowsWithItsTextAndIsCentredByItsScaledSize) {
    *screen = {.screenWidth = 1280, .screenHeight = 720, .scaleFactor = 1.5};
    alert("One\nTwo");
    const auto ok = stage->part("alert.ok");
    // There is 20 above the message and 20 below the button, which gives the 40; 52 is the
    // two-line text and 10 the gap to the button.
    const double height = 40 + 52 + 10 + ok->height();
    EXPECT_EQ(message()->position(), QPointF(10, 20));
    EXPECT_EQ(message()->bounds(), QRectF(0, 0, 360, 52));
    EXPECT_EQ(message()->height(), 52);
    // The 120-wide button is centred in 380, (380 - 120) / 2 = 130, and y is 20 + 52 + 10 = 82.
    EXPECT_EQ(ok->position(), QPointF(130, 82));
    // Scaled, the box is 380 * 1.5 = 570 wide, and (1280 - 570) / 2 = 355. Centring by the
    // unscaled width would give 450.
    EXPECT_EQ(stage->part("alert")->stageBounds(), QRectF(355, half(720 - 1.5 * height), 570, 1.5 * height));
    EXPECT_EQ(stage->part("shadow_bg")->stageBounds(), QRectF(0, 0, 1280, 720));

    // A fixed text height taller than the text moves the button down, and the box follows it so that the
    // button stays inside; a fixed box height changes nothing.
    label->labelHeight = 206;
    box->containerHeight = 300;
    alert("One\nTwo");
    // The fixed text height takes the place of the 52: 20 + 206 + 10 = 236.
    EXPECT_EQ(stage->part("alert.ok")->y(), 236);
    EXPECT_EQ(stage->part("alert")->children().front()->height(),
              40 + 206 + 10 + stage->part("alert.ok")->height());
}

TEST_F(MessageBoxes, ConfirmationCentresItsButtonsAsOneRow) {
    confirm("Sure?");
    // The row is 120 + 10 + 120 = 250 wide, so it starts at (380 - 250) / 2 = 65, and the second
    // button follows 130 further on.
    EXPECT_EQ(stage->part("confirm.ok")->position(), QPointF(65, 64));
    EXPECT_EQ(stage->part("confirm.cancel")->position(), QPointF(195, 64));
}

TEST_F(MessageBoxes, LongMessageLeavesTheButtonOnTheScreen) {
    alert(QString("The server has a lot to say. ").repeated(30));
    EXPECT_TRUE(QRectF(0, 0, 800, 442).contains(stage->part("alert")->stageBounds()));
}

TEST_F(MessageBoxes, AlertCallsBackOnlyForItsButton) {
    alert("closed")->close();
    const auto oldHandle = alert("replaced");
    alert("tapped");
    // A tap on the shade neither closes an alert nor answers it.
    tap({5, 5});
    EXPECT_EQ(layers(), "shadow_bg alert");
    tap(stage->part("alert.ok"));
    EXPECT_EQ(layers(), "");

    alert("closed through another handle");
    // Closing through a handle acts on the alert that is open now, even when the handle's own box
    // was replaced long ago.
    oldHandle->close();
    EXPECT_FALSE(Alert::isActive());
    Alert::show("built-in style", stage);
    tap(stage->part("alert.ok"));
    alert("replaced by nothing");
    // Without a parent, show() closes the open alert and opens nothing.
    Alert::show("no owner");
    EXPECT_FALSE(Alert::isActive());
    EXPECT_EQ(answers, QStringList{"tapped"});
}

TEST_F(MessageBoxes, ConfirmationAnswersYesOnlyForOk) {
    confirm("a");
    tap(stage->part("confirm.ok"));
    confirm("b")->close();
    confirm("c");
    const auto handle = confirm("d");
    EXPECT_TRUE(Confirm::isAcrive());
    tap(stage->part("confirm.cancel"));
    handle->close();
    // Opening "d" answers "c no". The late close() on the handle adds no second answer after
    // cancel.
    EXPECT_EQ(answers.join(", "), "a yes, b no, c no, d no");
    EXPECT_EQ(layers(), "");
}

TEST_F(MessageBoxes, AHandleTellsWhetherItsOwnBoxIsStillOpen) {
    const std::pair<QString, std::function<Ptr<IDialog>(const QString&)>> kinds[] = {
        {"alert", [this](const QString& text) { return alert(text); }},
        {"confirm", [this](const QString& text) { return confirm(text); }}};
    for (const auto& [kind, show] : kinds) {
        const auto first = show("first");
        EXPECT_TRUE(first->isOpen()) << kind.toStdString();
        const auto second = show("second");
        EXPECT_FALSE(first->isOpen()) << kind.toStdString();
        EXPECT_TRUE(second->isOpen()) << kind.toStdString();
        tap(stage->part(kind + ".ok"));
        EXPECT_FALSE(second->isOpen()) << kind.toStdString();
    }
    // Even when nothing is opened, show() returns a handle that can be asked, not null.
    EXPECT_FALSE(Alert::show("no owner")->isOpen());
}

TEST_F(MessageBoxes, CallbackMayCloseAgainAndOpenTheNext) {
    Ptr<IDialog> handle;
    // The alert is already closed when its callback runs, so close() has nothing to do and must
    // not harm the alert opened next. The handle is captured by reference because it is assigned
    // only after this lambda is made.
    const auto next = [&] {
        EXPECT_FALSE(Alert::isActive());
        handle->close();
        alert("next");
    };
    handle = Alert::show("first", stage, alertStyle(), {owner, next});
    tap(stage->part("alert.ok"));
    EXPECT_EQ(layers(), "shadow_bg alert");
    EXPECT_EQ(message()->text(), "next");
}

TEST_F(MessageBoxes, ShowWinsOverCallbacksThatReopen) {
    Confirm::show("first", stage, {}, {owner, [&] { confirm("between"); }});
    // Closing "first" runs its callback, which opens "between". The show in progress closes that
    // one as well, hence "between no", before it puts up "last".
    confirm("last");
    EXPECT_EQ(answers, QStringList{"between no"});
    EXPECT_EQ(layers(), "shadow_bg confirm");

    // Each close of this box opens it again. The confirm("last") below must still come to an end
    // and win, instead of closing reopened boxes for ever.
    std::function<void()> nag = [&] { Confirm::show("again", stage, {}, {owner, nag}); };
    nag();
    confirm("last");
    EXPECT_EQ(layers(), "shadow_bg confirm");
    EXPECT_EQ(message("confirm")->text(), "last");
}

TEST_F(MessageBoxes, BoxReplacedWhileItIsAddedLeavesNothingBehind) {
    // Runs at the first node added, so "second" replaces "first" while that is still being put on
    // the stage. With once, the nodes of "second" do not set it off again.
    stage->on(Event::ADDED, owner, [&] { alert("second"); }, {.once = true});
    alert("first");
    EXPECT_EQ(layers(), "shadow_bg alert");
    EXPECT_EQ(message()->text(), "second");
}

TEST_F(MessageBoxes, StayAboveLaterNodesWithTheNewerBoxOnTop) {
    const auto page = stage->add<Container>("page");
    confirm("older");
    alert("newer");
    EXPECT_EQ(layers(), "page shadow_bg confirm shadow_bg alert");
    stage->add<Container>("late");
    page->add<Container>("deep");
    // "late" is added last and still goes below both shades, while "deep" is a child of page and
    // so does not appear among the layers.
    EXPECT_EQ(layers(), "page late shadow_bg confirm shadow_bg alert");
}

TEST_F(MessageBoxes, NewTextStaysCentredAndMovesNothing) {
    label->isHTML = true;
    const auto handle = alert("<b>Banned</b>");
    const QRectF before = stage->part("alert")->stageBounds();
    EXPECT_EQ(message()->appliedStyle().align, "center");

    // An empty text and a record without content are both ignored, so the old message stays.
    handle->setCurrentContent(Value::record({{"content", ""}}));
    handle->setCurrentContent({});
    EXPECT_EQ(message()->text(), "Banned");
    handle->setCurrentContent(
        Value::record({{"content", "<i>You are banned for another 59 minutes now</i>"}}));
    EXPECT_EQ(message()->text(), "You are banned for another 59 minutes now");
    EXPECT_EQ(message()->appliedStyle().align, "center");
    // It keeps its size, and nothing of it is cut off.
    EXPECT_EQ(message()->appliedStyle().size, 20);
    EXPECT_EQ(message()->bounds().height(), message()->height());
    EXPECT_GT(message()->lineCount(), 1);
    // The longer text wraps inside the box as it was laid out at first; the box does not grow.
    EXPECT_EQ(stage->part("alert")->stageBounds(), before);
}

TEST_F(MessageBoxes, TakeTheKeyboardFromFieldsBelow) {
    const auto field = stage->add<TextField>("field");
    field->setEditable(true);
    stage->setFocus(field);
    alert("Wrong password");
    stage->typeText("a");
    // Tab must not carry the focus to the field under the box, or "b" would end up in it.
    key(Qt::Key_Tab);
    stage->typeText("b");
    EXPECT_EQ(field->text(), "");
}

TEST_F(MessageBoxes, GiveTheKeyboardBackToTheFieldThatHadIt) {
    const auto field = stage->add<TextField>("field");
    field->setEditable(true);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the button",
         [&] {
             alert("Wrong password");
             tap(stage->part("alert.ok"));
         }},
        {"cancel",
         [&] {
             confirm("Sure?");
             tap(stage->part("confirm.cancel"));
         }},
        {"code", [&] { alert("Busy")->close(); }},
        {"the next alert",
         [&] {
             // The second alert opens when the first has already taken the focus, yet the field
             // must still be remembered.
             alert("First");
             alert("Second");
             tap(stage->part("alert.ok"));
         }},
        // As a tap on a sign-in button does, a moment before its answer comes.
        {"a tap beside the field", [&] {
             tap({5, 5});
             alert("Wrong password");
             tap(stage->part("alert.ok"));
         }}};
    for (const auto& [way, open] : ways) {
        stage->setFocus(field);
        open();
        EXPECT_EQ(focused(), "field") << way;
    }
    // Typing shows that the field really receives keys again, beyond being named as the focus.
    stage->typeText("ok");
    EXPECT_EQ(field->text(), "ok");
}

TEST_F(MessageBoxes, LeaveTheKeyboardWhereItWentMeanwhile) {
    const auto first = stage->add<TextField>("first");
    const auto second = stage->add<TextField>("second");
    stage->setFocus(first);
    alert("Moved");
    // The focus moves while the alert is open, so closing it must not pull the focus back to
    // first.
    stage->setFocus(second);
    tap(stage->part("alert.ok"));
    EXPECT_EQ(focused(), "second");

    alert("Gone");
    // The field to return to has left the stage, so the focus ends up nowhere.
    stage->removeChild(second);
    tap(stage->part("alert.ok"));
    EXPECT_EQ(focused(), "");

    // A field under a dialog that is still open waits for that one to close.
    stage->setFocus(first);
    confirm("Below");
    alert("Above");
    // Called without arguments, this closes "Below" while "Above" stays open. The focus is
    // therefore held back until the alert closes.
    Confirm::show();
    EXPECT_EQ(focused(), "");
    tap(stage->part("alert.ok"));
    EXPECT_EQ(focused(), "first");
}

TEST_F(MessageBoxes, GoWithTheirOwner) {
    const int nodes = Node::liveCount();
    // The container is a temporary that dies at the end of this statement and takes the box with
    // it. The handle outlives both, and closing it must do nothing.
    const auto handle = Alert::show("Bye", make<Container>());
    EXPECT_EQ(Node::liveCount(), nodes);
    EXPECT_FALSE(Alert::isActive());
    handle->close();
}

TEST_F(MessageBoxes, UnknownSkinIsAnErrorThatLeavesNothingOpen) {
    box->backgroundSkin = "missing_mc";
    EXPECT_THAT([this] { alert("Hello"); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("\"missing_mc\"")));
    // The exception leaves show() halfway, so neither the active state nor a lone shade may
    // remain.
    EXPECT_FALSE(Alert::isActive());
    EXPECT_EQ(layers(), "");
}

TEST_F(MessageBoxes, ClonedStyleSharesNothing) {
    const auto style = confirmStyle();
    const auto copy = style->clone();
    EXPECT_EQ(style->cancelButtonOptions, button);
    // Changed after the copy was made, so the 120 expected below proves that the copy has its own
    // button options.
    button->containerOptions->containerWidth = 1;
    style->destroy();
    // In the original one object serves both buttons, whereas the copy has a separate one for
    // each.
    EXPECT_NE(copy->okButtonOptions, copy->cancelButtonOptions);
    EXPECT_EQ(copy->cancelButtonOptions->containerOptions->containerWidth, 120u);
    EXPECT_EQ(copy->containerOptions->containerWidth, 380u);
    EXPECT_EQ(copy->popupOptions->screenHeight, 442u);
    EXPECT_EQ(copy->verticalGap, 16u);
}

}  // namespace
}  // namespace ui
