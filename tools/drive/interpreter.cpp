/*
 * Turns a line of text into an action on the stage and a reply. run splits the line, perform looks
 * up the handler, and the handler adds to reply_ or throws, which run turns into a failed reply.
 * Handlers that need something on screen poll through waitUntil, which lets time pass between
 * checks, and those that use the pointer first get a point from aimAt. Input goes either to a web
 * page shown over the stage or to the stage itself.
 */
#include "drive/interpreter.h"

#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/time/tween.h"
#include "platform/window/application.h"

namespace drive {
namespace {

constexpr Millis POLL_INTERVAL = 10ms;
constexpr int DRAG_STEPS = 8;
/// The frames for which a drag stands still before it lets go, so that it throws nothing.
constexpr int DRAG_REST_STEPS = 5;

Value failure(const QString& reason) {
    return Value::record({{"ok", false}, {"error", reason}});
}

Millis spanOf(const QString& argument) {
    bool ok = false;
    const int millis = argument.toInt(&ok);
    if (!ok || millis < 0)
        throw CommandError("expected a number of milliseconds");
    return Millis(millis);
}

QString fileOf(const QString& argument) {
    if (argument.trimmed().isEmpty())
        throw CommandError("the file is missing");
    return QFileInfo(argument.trimmed()).absoluteFilePath();
}

void expectNothing(const QString& argument) {
    if (!argument.trimmed().isEmpty())
        throw CommandError("expected no argument");
}

/// The node that gets the pointer events aimed at `node`: itself, or the ancestor that takes them.
const Node* receiverOf(const Node& node) {
    const Node* receiver = &node;
    // Climbs to the root instead of stopping at the first match, so the outermost container that
    // keeps the pointer from its children wins.
    for (const Container* above = node.parent(); above; above = above->parent()) {
        if (!above->pointerChildren())
            receiver = above;
    }
    // A node that takes no pointer events passes them up; the root ends the climb even if it takes
    // none.
    while (!receiver->pointerEnabled() && receiver->parent())
        receiver = receiver->parent();
    return receiver;
}

}  // namespace

void passRealTime(Millis span) {
    const Millis until = Clock::now() + span;
    // After a wait of 50 ms a frozen clock still shows the old time, so the full 50 are added. A
    // running clock has already reached `until`, and max keeps the step from going negative. When
    // the client quits, the clock is left alone.
    if (!Application::runUntil(Application::isQuitting, span))
        Clock::advance(std::max(0ms, until - Clock::now()));
}

Interpreter::Interpreter(Ptr<Stage> stage, Surroundings surroundings)
    : stage_(std::move(stage)), surroundings_(std::move(surroundings)) {}

Value Interpreter::run(const QString& line) {
    // One blank ends the name; any further ones are part of the text to type.
    static const QRegularExpression pattern(R"(\A\s*([^\s#]\S*)\s?(.*?)\r?\z)");
    const auto command = pattern.match(line);
    if (!command.hasMatch())
        return {};

    // Starts out as a success, to which the handlers add their results.
    reply_ = Value::record({{"ok", true}});
    try {
        perform(command.captured(1), command.captured(2));
    } catch (const std::exception& error) {
        reply_ = failure(error.what());
    }
    // What the command has set off, such as a repaint, happens before it is answered.
    surroundings_.pass(0ms);
    // Looked at after the pass, so that a fault in a repaint counts for this command. It replaces
    // the command's own result or error, and taking it out here keeps it from failing the next
    // command as well.
    if (const auto fault = std::exchange(fault_, std::nullopt))
        reply_ = failure("a handler threw: " + *fault);
    failed_ |= !reply_["ok"].isTruthy();
    return reply_;
}

void Interpreter::noteFault(const QString& description) {
    // Set at once and not left to run, so that a fault after the last command still shows in
    // hasFailed.
    failed_ = true;
    // The first fault is kept, as later ones may just follow from it.
    if (!fault_)
        fault_ = description;
}

void Interpreter::perform(const QString& name, const QString& argument) {
    static const std::map<QString, void (Interpreter::*)(const QString&)> commands = {
        {"wait", &Interpreter::wait},       {"gone", &Interpreter::gone}, {"tap", &Interpreter::tap},
        {"drag", &Interpreter::drag},       {"type", &Interpreter::type}, {"key", &Interpreter::key},
        {"text", &Interpreter::text},       {"pick", &Interpreter::pick}, {"sleep", &Interpreter::sleep},
        {"advance", &Interpreter::advance}, {"shot", &Interpreter::shot}, {"tree", &Interpreter::tree},
        {"stats", &Interpreter::stats}};
    const auto command = commands.find(name);
    if (command == commands.end())
        throw CommandError("unknown command: " + name);
    (this->*command->second)(argument);
}

void Interpreter::wait(const QString& argument) {
    waitFor(Target(argument));
}

void Interpreter::gone(const QString& argument) {
    const Target target(argument);
    // A target that is not there to begin with succeeds at once, without any time passing.
    if (!waitUntil([&] { return target.locate(stage_).isEmpty(); }))
        throw CommandError(target.text() + " is still visible");
}

void Interpreter::tap(const QString& argument) {
    const QPointF point = aimAt(Target(argument));
    pressPointer(point);
    releasePointer(point);
}

void Interpreter::drag(const QString& argument) {
    static const QRegularExpression pattern(
        R"(\A(.+)\s+([-+]?\d{1,6}(?:\.\d+)?)\s+([-+]?\d{1,6}(?:\.\d+)?)\s*\z)");
    // The target may contain blanks, because only the last two words are read as distances: "Old
    // list 40 -10" aims at "Old list" and moves by (40, -10).
    const auto match = pattern.match(argument);
    if (!match.hasMatch())
        throw CommandError("expected a target and two distances");
    const QPointF start = aimAt(Target(match.captured(1)));
    const QPointF distance(match.captured(2).toDouble(), match.captured(3).toDouble());

    pressPointer(start);
    for (int step = 1; step <= DRAG_STEPS + DRAG_REST_STEPS; ++step) {
        // A distance of 80 moves on by 10 a step and reaches 80 at step 8; steps 9 to 13 repeat
        // that end point. Each move gets a frame of its own, so the handlers see a gradual motion.
        movePointer(start + distance * std::min(step, DRAG_STEPS) / DRAG_STEPS);
        surroundings_.pass(Clock::frameInterval());
    }
    releasePointer(start + distance);
}

void Interpreter::type(const QString& argument) {
    if (const auto page = focusedPage())
        return guarded([&] { page->typeText(argument); });
    // Reached only if no page has the keyboard, so a focused page needs no focus on the stage.
    if (!stage_->focus())
        throw CommandError("nothing has the focus");
    guarded([&] { stage_->typeText(argument); });
}

void Interpreter::key(const QString& argument) {
    static const std::map<QString, Qt::Key> keys = {
        {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}, {"Backspace", Qt::Key_Backspace}};
    const auto key = keys.find(argument.trimmed());
    if (key == keys.end())
        throw CommandError("expected Enter, Tab or Backspace");
    if (const auto page = focusedPage())
        return guarded([&] { page->pressKey(key->second); });
    guarded([&] { stage_->pressKey({key->second}); });
}

void Interpreter::text(const QString& argument) {
    const Found found = waitFor(Target(argument));
    // A spot is text found inside a page and carries its own text. Otherwise the texts of all
    // sightings are joined, and a target that shows none gives an empty text, not an error.
    if (found.spot)
        return reply_.set("text", found.spot->text);
    QStringList texts;
    for (const Sighting& sighting : found.sightings) {
        if (const auto text = shownText(sighting.node); text && !text->isEmpty())
            texts.append(*text);
    }
    reply_.set("text", texts.join('\n'));
}

void Interpreter::pick(const QString& argument) {
    // Has to come before the command that opens the browser. A relative name is resolved against
    // the working directory, and whether the file exists is not checked here.
    FileBrowser::answerNextWith(fileOf(argument));
}

void Interpreter::sleep(const QString& argument) {
    surroundings_.pass(spanOf(argument));
}

void Interpreter::advance(const QString& argument) {
    // Moves the clock in one step, where sleep goes through surroundings_.pass.
    Clock::advance(spanOf(argument));
}

void Interpreter::shot(const QString& argument) {
    const QString file = fileOf(argument);
    QImage image = surroundings_.screenshot ? surroundings_.screenshot() : stage_->snapshot();
    // The pages stand over the stage, each in its own widget.
    QPainter painter(&image);
    // Page areas are in stage units, the image in pixels: an image 1600 wide of a stage 800 wide
    // gives 2.
    const double scale = double(image.width()) / stage_->size().width();
    painter.scale(scale, scale);
    // Drawn in list order, so that later pages cover earlier ones, which matches the backward
    // search in pageAt.
    for (const Ptr<WebPageProbe>& page : WebPageProbe::shownOn(*stage_))
        painter.drawImage(*page->shownArea(*stage_), page->picture());
    // The painter must let go of the image before it is saved.
    painter.end();
    if (!image.save(file, "PNG"))
        throw CommandError("cannot write " + file);
}

void Interpreter::tree(const QString& argument) {
    expectNothing(argument);
    reply_.set("tree", describeTree(stage_));
}

void Interpreter::stats(const QString& argument) {
    expectNothing(argument);
    reply_.set("nodes", Node::liveCount());
    reply_.set("paints", stage_->paintCount());
}

bool Interpreter::waitUntil(const std::function<bool()>& condition) {
    const Millis deadline = Clock::now() + PATIENCE;
    while (!condition()) {
        // Tested after the condition, so the last pass is still followed by a check. The deadline
        // is read from Clock, so a `pass` that advances the clock uses up the patience without
        // real waiting.
        if (Clock::now() >= deadline || Application::isQuitting())
            return false;
        surroundings_.pass(POLL_INTERVAL);
    }
    return true;
}

Found Interpreter::waitFor(const Target& target) {
    Found found;
    // The condition stores what it finds, so the result returned is the one that ended the wait.
    if (!waitUntil([&] { return !(found = target.locate(stage_)).isEmpty(); }))
        throw CommandError(target.text() + " is not visible");
    return found;
}

QPointF Interpreter::aimAt(const Target& target) {
    Found found;
    // The target is located only once no tween runs, so its area is not taken in mid-motion. On
    // failure it is located again to tell a missing target from a moving one.
    if (!waitUntil([&] { return !Tween::anyRunning() && !(found = target.locate(stage_)).isEmpty(); }))
        throw CommandError(target.text() +
                           (target.locate(stage_).isEmpty() ? " is not visible" : " does not come to rest"));
    if (found.spot)
        return found.spot->area.center();

    const Sighting aim = found.sightings.front();
    const QPointF point = aim.area.center();
    if (pageAt(point))
        throw CommandError(target.text() + " is covered by web_view");
    const Ptr<Node> hit = stage_->nodeAt(point);
    // The hit may be a descendant of the target, or the ancestor that takes its events: a label in
    // a button that keeps the pointer from its children is hit as the button, and that is
    // accepted.
    if (!hit->isInside(*aim.node) && hit.get() != receiverOf(*aim.node))
        throw CommandError(target.text() + " is covered by " + pathOf(*hit));
    return point;
}

Ptr<WebPageProbe> Interpreter::pageAt(QPointF point) const {
    const auto pages = WebPageProbe::shownOn(*stage_);
    // Backwards, since the last page in the list lies on top.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        if (QRectF(*(*page)->shownArea(*stage_)).contains(point))
            return *page;
    }
    return nullptr;
}

Ptr<WebPageProbe> Interpreter::focusedPage() const {
    for (const Ptr<WebPageProbe>& page : WebPageProbe::shownOn(*stage_)) {
        if (page->hasFocus())
            return page;
    }
    return nullptr;
}

// Each step is guarded by itself, as under the window, so a handler that throws leaves no button held.

void Interpreter::movePointer(QPointF point) {
    if (const auto page = pressedPage_ ? pressedPage_ : pageAt(point))
        return guarded([&] { page->movePointer(point); });
    guarded([&] { stage_->movePointer(point); });
}

void Interpreter::pressPointer(QPointF point) {
    movePointer(point);
    // Set after the move, and null when the press goes to the stage.
    if ((pressedPage_ = pageAt(point)))
        return guarded([&] { pressedPage_->pressPointer(point); });
    guarded([&] { stage_->pressPointer(point); });
}

void Interpreter::releasePointer(QPointF point) {
    // Cleared before the page is called, so a handler that throws cannot leave the page marked as
    // pressed.
    if (const auto page = std::exchange(pressedPage_, nullptr))
        return guarded([&] { page->releasePointer(point); });
    guarded([&] { stage_->releasePointer(point); });
}

}  // namespace drive
