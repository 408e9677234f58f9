/*
 * Runs text commands against small stages built by hand, and checks the replies, the clicks and
 * the time that passes. Commands that must succeed go through `play`, and those whose failure
 * matters go through `errorOf`. The interpreter waits by advancing the frozen test clock, so a
 * wait of ten seconds costs hardly any real time, and timers and tweens run on while a command
 * waits.
 */
#include "drive/interpreter.h"

#include <QTemporaryDir>

#include "platform/device/device.h"
#include "platform/text/text_field.h"
#include "platform/time/timer.h"
#include "platform/time/tween.h"
#include "support/stage_test.h"

namespace drive {
namespace {

using testing::ElementsAre;

// The base class makes `stage` and `owner` first, so the listener and the interpreter can use them
// at once. The one listener on the stage records the name of the node that was hit, not of the
// stage.
class Commands : public support::StageTest {
protected:
    Commands() {
        stage->on(PointerEvent::CLICK, owner,
                  [this](Event& event) { clicked.append(event.targetAs<Node>()->name()); });
    }

    // The fill starts at the node's own origin and the position is set apart from it: {300, 0,
    // 200, 100} paints 200 by 100 from (0, 0) and then moves the node to x = 300.
    static Ptr<Container> box(const Ptr<Container>& parent, const QString& name, QRectF rect) {
        const auto node = parent->add<Container>(name);
        node->fillRect({QPointF(), rect.size()}, 0xFF0000);
        node->setPosition(rect.x(), rect.y());
        return node;
    }
    static Ptr<TextField> label(const Ptr<Container>& parent, const QString& name, const QString& text,
                                double y = 0) {
        const auto field = parent->add<TextField>(name);
        field->setText(text);
        field->setSize(100, 20);
        field->setY(y);
        return field;
    }

    // Empty when the command succeeded, so a comparison with a message also proves that it failed.
    QString errorOf(const QString& command) { return interpreter.run(command)["error"].toText(); }
    QString textOf(const QString& target) { return interpreter.run("text " + target)["text"].toText(); }
    // The reply must be exactly {"ok":true}, so commands that return data, such as `text` or
    // `tree`, don't fit here.
    void play(const QStringList& commands) {
        for (const QString& command : commands)
            EXPECT_EQ(interpreter.run(command), Value::record({{"ok", true}})) << command;
    }

    Interpreter interpreter{stage, {.pass = Clock::advance}};
    QStringList clicked;
};

TEST_F(Commands, TargetsAreFoundByNameClassTextPathAndNumber) {
    const auto first = box(stage, "form", {0, 0, 200, 100});
    label(first, "title", "Sign in now");
    label(box(first, "inner", {0, 30, 100, 20}), "note", R"(a/b #2 "c")");
    label(box(stage, "form", {300, 0, 200, 100}), "title", "Sign in");

    // A number counts the matches of the whole path: "form/title#2" is the second title under any
    // form, not a second one within a form. An exact text goes before one that only contains it,
    // so "Sign in" finds the later label first and "Sign in now" as #2. Inside quotes, "/" and "#"
    // are plain characters. A node is not its own ancestor, so "inner/inner" finds nothing.
    const std::pair<const char*, const char*> cases[] = {{"form", "Sign in now\na/b #2 \"c\""},
                                                         {"title#2", "Sign in"},
                                                         {"form#2/title", "Sign in"},
                                                         {"form/title#2", "Sign in"},
                                                         {"Container/TextField#3", "Sign in"},
                                                         {R"("Sign in")", "Sign in"},
                                                         {R"("Sign in"#2)", "Sign in now"},
                                                         {R"(form/"/b #2 \"c")", "a/b #2 \"c\""},
                                                         {"form#2/note", ""},
                                                         {"title#3", ""},
                                                         {"inner/inner", ""}};
    for (const auto& [target, text] : cases)
        EXPECT_EQ(textOf(target), text) << target;
}

TEST_F(Commands, OnlyWhatShowsOnTheStageIsVisible) {
    const auto hidden = box(stage, "hidden", {0, 0, 50, 50});
    box(hidden, "child", {0, 0, 10, 10});
    hidden->setVisible(false);
    // The stage is 800 wide, so a box that starts at x = 800 lies just past its edge.
    box(stage, "outside", {800, 0, 50, 50});
    const auto list = stage->add<Container>("list");
    box(list, "above", {0, 0, 50, 100});
    box(list, "cut", {0, 100, 50, 300});
    // Shows y from 100 to 140. "above" ends at 100 and only touches that edge, while "cut" shows
    // 40 of its 300 pixels. The middle of the whole box, 150 down, is clipped away, so a tap has
    // to aim at the part that shows.
    list->setScrollRect(QRectF(0, 100, 50, 40));
    const auto clear = box(stage, "clear", {100, 0, 50, 50});
    clear->setAlpha(0);
    // An invisible child must not shift the aim. Counted in, it would stretch "clear" to a width
    // of 450 and move the middle to x = 325, where there is nothing to hit.
    box(clear, "spare", {400, 0, 50, 50})->setVisible(false);

    play({"gone child", "gone outside", "gone above", "tap cut", "tap clear"});
    EXPECT_THAT(clicked, ElementsAre("cut", "clear"));
    EXPECT_FALSE(interpreter.hasFailed());
    EXPECT_EQ(errorOf("gone cut"), "cut is still visible");
    EXPECT_TRUE(interpreter.hasFailed());
}

// The first wait ends at about 9 s. The second starts there and gives up at about 19 s, before
// "late" is due at 20 s; the last 1.5 s then bring it.
TEST_F(Commands, WaitingEndsAfterTenSeconds) {
    callLater(9s, {owner, [this] { box(stage, "soon", {0, 0, 10, 10}); }});
    callLater(20s, {owner, [this] { box(stage, "late", {0, 0, 10, 10}); }});
    play({"wait soon"});
    EXPECT_EQ(errorOf("wait late"), "late is not visible");
    play({"advance 1500"});
    EXPECT_TRUE(stage->childByName("late"));
}

TEST_F(Commands, ATapWaitsForTheSlideAndRefusesACoveredTarget) {
    const auto button = box(stage, "button", {0, 0, 100, 20});
    // Hits on the caption now count as hits on the button, so a tap aimed at the text clicks
    // "button".
    button->setPointerChildren(false);
    label(button, "caption", "OK");
    Tween::start(button.get(), {.to = 300, .seconds = 0.5, .step = [&](double x) { button->setX(x); }});
    play({"tap \"OK\""});
    // The button came to rest at x = 300 and is 100 by 20, so its middle is (350, 10). An earlier
    // tap would have hit it on the way.
    EXPECT_EQ(stage->pointer(), QPointF(350, 10));

    box(stage->add<Container>("alert"), "shade", {0, 0, 800, 442});
    EXPECT_EQ(errorOf("tap button"), "button is covered by alert/shade");
    stage->childByName("alert")->removeFromParent();
    // The badge lies over the caption and takes its own hits again. It blocks a tap on its
    // sibling, but not one on the button, of which it is a part; the click then names the badge.
    box(button, "badge", {0, 0, 100, 20});
    button->setPointerChildren(true);
    EXPECT_EQ(errorOf("tap caption"), "caption is covered by button/badge");
    play({"tap button"});
    EXPECT_THAT(clicked, ElementsAre("button", "badge"));
}

TEST_F(Commands, ADragMovesOverSeveralFramesAndComesToRest) {
    const auto knob = box(stage, "knob", {100, 100, 20, 20});
    QList<QPointF> places;
    Timer watch;
    knob->on(PointerEvent::DOWN, owner, [&] {
        knob->startDrag();
        watch.everyFrame({owner, [&] { places.append(knob->position()); }});
    });
    knob->on(PointerEvent::UP, owner, [&] { watch.stop(); });

    // The knob goes from (100, 100) to (180, 60). It must not be there by the second frame, and
    // must rest there for at least three frames before the release.
    play({"drag knob 80 -40"});
    EXPECT_FALSE(watch.isRunning());
    EXPECT_NE(places.value(1), QPointF(180, 60));
    EXPECT_GE(places.count(QPointF(180, 60)), 3);
}

TEST_F(Commands, KeysGoToTheFocusAndPasswordsStayHidden) {
    const auto login = label(stage, "login", "");
    const auto password = label(stage, "password", "", 30);
    login->setEditable(true);
    password->setEditable(true);
    password->setDisplayAsPassword(true);

    EXPECT_EQ(errorOf("type x"), "nothing has the focus");
    // Only the first space separates the command from its text, so the second one is typed. The
    // "#" starts no comment here, the final "\r" is dropped, and Backspace takes the "x". The last
    // command succeeds because a search by text doesn't see the real password.
    play({"tap login", "type  Юля #1x\r", "key Backspace", "key Tab", "type hunter2", "gone \"hunter2\""});
    EXPECT_EQ(textOf("login"), " Юля #1");
    EXPECT_EQ(password->text(), "hunter2");
    EXPECT_EQ(textOf("password"), password->shownText());

    const Value tree = interpreter.run("tree")["tree"];
    EXPECT_EQ(toJson(tree["children"].at(0)),
              R"({"name":"login","class":"TextField","bounds":[0,0,100,20],"text":" Юля #1"})");
    EXPECT_FALSE(toJson(tree).contains("hunter2"));
}

TEST_F(Commands, AHandlerThatThrowsFailsOnlyTheRunningCommand) {
    const support::LogCapture log;
    // Replaces the observer from the test program's `main`, which would fail the test at any
    // throw.
    setFaultObserver([this](const QString& fault) { interpreter.noteFault(fault); });
    box(stage, "bomb", {0, 0, 10, 10})->on(PointerEvent::DOWN, owner, [] {
        throw std::runtime_error("boom");
    });
    // The fault belongs to the command during which it came; the next command succeeds again.
    EXPECT_EQ(errorOf("tap bomb"), "a handler threw: boom");
    play({"wait bomb"});
}

TEST_F(Commands, WritesPicturesAndAnswersTheFileBrowser) {
    const QTemporaryDir folder;
    const QString file = folder.filePath("a shot.png");
    box(stage, "red", {0, 0, 10, 10});
    // The path has a space in it, so both commands take the rest of the line as one name. The
    // choice is made before a browser opens and is kept for the next one.
    play({"shot " + file, "pick " + file});
    EXPECT_EQ(QImage(file).pixelColor(5, 5), QColor(Qt::red));

    QString picked;
    FileBrowser::open("Pictures", {"*.png"}, {owner, [&](const QString& path) { picked = path; }});
    play({"sleep 1"});
    EXPECT_TRUE(support::eventually([&] { return picked == file; }));
}

TEST_F(Commands, MalformedLinesFailAtOnceAndCommentsGetNoReply) {
    for (const char* line : {"", "  \r", " # tap x"})
        EXPECT_TRUE(interpreter.run(line).isAbsent()) << line;

    // The clock must stand still: "drag a 1" has to fail for its missing number, not after a wait
    // for a node that doesn't exist. Numbers count from 1, so "a#0" is malformed.
    const Millis start = Clock::now();
    for (const char* line :
         {"jump", "tap", "gone a b", "gone \"a", "gone a/", "gone a#0", "gone \"\"", "drag a 1", "key F13",
          "sleep -1", "advance soon", "pick", "shot /nonexistent/a.png", "tree x"})
        EXPECT_NE(errorOf(line), "") << line;
    EXPECT_EQ(Clock::now(), start);
}

}  // namespace
}  // namespace drive
