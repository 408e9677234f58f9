// Shows, second by second, how long a banned or thrown-out user has yet to wait.
#pragma once

#include "platform/time/timer.h"
#include "screens/prelude.h"
#include "ui/dialog/idialog.h"

namespace screens {

/// The count goes on when the user closes its alert.
class BanCountdown : public Object {
public:
    explicit BanCountdown(Callback<> onEnd) : onEnd_(std::move(onEnd)) {}

    /// Starts, or starts anew, if the refused session check tells of a ban or a throw-out; else gives false.
    bool startFor(const Value& refusal);
    bool isRunning() const { return timer.isRunning(); }
    void stop();

private:
    void showBanned(const Value& seconds, const QString& message);
    void tick();
    QString text() const;

    Callback<> onEnd_;
    /// The seconds left.
    int banned_time = -1;
    QString banned_mes;
    /// The countdown's own alert while it is open.
    Ptr<IDialog> banned;
    Timer timer;
};

}  // namespace screens
