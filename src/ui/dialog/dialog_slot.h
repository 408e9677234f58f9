// The place for the one dialog of a kind that may be open.
#pragma once

#include <QScopedValueRollback>

#include "platform/base/object.h"
#include "ui/prelude.h"

namespace ui {

/// A dialog belongs to the node it is shown on, so the slot holds it weakly and is safe as a static.
template <class Dialog>
class DialogSlot {
public:
    Ptr<Dialog> current() const { return current_.lock(); }
    void fill(const Ptr<Dialog>& dialog) { current_ = dialog; }
    /// The first thing that a closing dialog does.
    void leave(const Dialog* dialog) {
        if (current().get() == dialog)
            current_.reset();
    }

    /// Closes the open dialog, and those that callbacks open meanwhile, and answers whether the caller may
    /// open its own. Callbacks that reopen without end are told no.
    bool vacate() {
        for (int round = 1; const auto dialog = current(); ++round) {
            const QScopedValueRollback refusal(refusing_, round >= MAX_ROUNDS);
            dialog->close();
        }
        return !refusing_;
    }

private:
    static constexpr int MAX_ROUNDS = 8;

    Weak<Dialog> current_;
    bool refusing_ = false;
};

}  // namespace ui
