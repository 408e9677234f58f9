// The body of alerts and confirmations: a message over a row of buttons. Private to this folder.
#pragma once

#include "platform/base/value.h"
#include "ui/dialog/dialog_slot.h"
#include "ui/dialog/options.h"
#include "ui/dialog/shade.h"
#include "ui/text/ui_label.h"

namespace ui {

class MessageBox : public Container {
public:
    using Slot = DialogSlot<MessageBox>;

    struct Button {
        QString name;
        QString caption;
        Ptr<UIButtonV2Options> options;
        /// Follows the answer when this very button closed the box.
        Callback<> onTap = {};
    };
    struct Layout {
        MessageOptions style;
        /// The first one accepts.
        std::vector<Button> buttons;
        uint32_t verticalGap = 0;
        uint32_t horizontalGap = 0;
        /// Whether the style's `labelHeight` sizes the label, besides placing the buttons.
        bool fixesLabelHeight = false;
    };

    /// `answer` is called once, after the box has closed.
    MessageBox(Slot& slot, QString name, Callback<bool> answer);

    void open(const Ptr<Container>& owner, const QString& message, const Layout& layout);
    void close(bool accepted = false);
    /// Takes the record's "content" for the message. Nothing moves.
    void replaceMessage(const Value& record);

private:
    void build(const QString& message, const Layout& layout);
    void addSkin(const UIContainerOptions& options);
    void addMessage(const QString& message, const MessageOptions& style);
    void addButton(const Button& button);
    void arrange(const Layout& layout);
    void placeButtons(double y, double gap);
    void stayOnTop();

    Slot& slot_;
    Callback<bool> answer_;
    Weak<Container> owner_;
    /// The sibling just below the box; null once the box has closed.
    Ptr<Container> shade_;
    Ptr<Container> skin_;
    Ptr<UILabel> message_;
    std::vector<Ptr<UIButtonV2>> buttons_;
    FocusHold focus_;
};

}  // namespace ui
