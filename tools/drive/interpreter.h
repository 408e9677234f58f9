// Carries out the driver's commands on a stage.
#pragma once

#include <functional>

#include "drive/target.h"

namespace drive {

/// Handles events for `span` of real time. A frozen clock is moved along with it.
void passRealTime(Millis span);

struct Surroundings {
    /// How time passes while a command waits. `Clock::advance` makes the waits of a test instant.
    std::function<void(Millis)> pass = passRealTime;
    /// What `shot` saves; by default the stage, painted afresh.
    std::function<QImage()> screenshot;
};

class Interpreter {
public:
    static constexpr Millis PATIENCE = 10s;

    explicit Interpreter(Ptr<Stage> stage, Surroundings surroundings = {});

    /// Gives {"ok": true, ...} or {"ok": false, "error": ...}; absent for a blank line or a "#" comment.
    Value run(const QString& line);

    /// Fails the running command, or else the next one, for an exception that left a handler.
    void noteFault(const QString& description);
    /// Whether a command has failed or a handler has thrown.
    bool hasFailed() const { return failed_; }

private:
    void perform(const QString& name, const QString& argument);

    void wait(const QString& argument);
    void gone(const QString& argument);
    void tap(const QString& argument);
    void drag(const QString& argument);
    void type(const QString& argument);
    void key(const QString& argument);
    void text(const QString& argument);
    void pick(const QString& argument);
    void sleep(const QString& argument);
    void advance(const QString& argument);
    void shot(const QString& argument);
    void tree(const QString& argument);
    void stats(const QString& argument);

    bool waitUntil(const std::function<bool()>& condition);
    Found waitFor(const Target& target);
    /// Waits until the target is there and at rest, and gives the point at which a press reaches it.
    QPointF aimAt(const Target& target);
    /// The page that shows at this point of the stage, above everything that the stage draws.
    Ptr<WebPageProbe> pageAt(QPointF point) const;
    /// The page that has the keyboard, if one does.
    Ptr<WebPageProbe> focusedPage() const;
    /// As in the window: the pointer goes to the page under it, and from a press to its release to the
    /// page or stage that got the press.
    void movePointer(QPointF point);
    void pressPointer(QPointF point);
    void releasePointer(QPointF point);

    Ptr<Stage> stage_;
    /// Where the pointer went down, while it is down: a page, or null for the stage.
    Ptr<WebPageProbe> pressedPage_;
    Surroundings surroundings_;
    /// The reply of the running command.
    Value reply_;
    std::optional<QString> fault_;
    bool failed_ = false;
};

}  // namespace drive
