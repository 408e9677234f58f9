// Ends a probe as soon as its window shows what is being timed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <QCoreApplication>

namespace bench {

/// Writes one line and exits after the first paint that leaves `isShown` true.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<bool()> isShown) : isShown_(std::move(isShown)) {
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
        std::puts("painted");
        std::fflush(stdout);
        std::_Exit(0);
    }

    std::function<bool()> isShown_;
};

}  // namespace bench
