// Ends a probe as soon as its window shows what is being timed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <QCoreApplication>

namespace bench {

/// Writes one line and exits after the first paint that leaves `isShown` true. The line is "painted", and
/// after a blank what `note` has to add, if there is a `note`.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool()> isShown, std::function<std::string()> note = {})
        : isShown_(std::move(isShown)), note_(std::move(note)) {
        qApp->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        // Arrives once the paint has been handed to the screen, ahead of whatever else is waiting.
        if (event->type() == QEvent::Paint)
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority);
        return false;
    }

    void customEvent(QEvent*) override {
        if (!isShown_())
            return;
        std::puts(note_ ? ("painted " + note_()).c_str() : "painted");
        std::fflush(stdout);
        std::_Exit(0);
    }

    std::function<bool()> isShown_;
    std::function<std::string()> note_;
};

}  // namespace bench
