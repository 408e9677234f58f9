// Counters of the men and the women online, each number after its icon.
#pragma once

#include "platform/display/container.h"
#include "ui/buttons/ui_button_options.h"
#include "ui/text/ui_label.h"

namespace ui {

/// It is laid out once. The record's `gap` runs from icon to icon, so it must leave room for the men's
/// number.
class UIOnlineStatus : public Container {
public:
    explicit UIOnlineStatus(const Ptr<UIButtonOptions>& options = {}, int gapIcon = 4);

    void setMan(uint32_t count) {
        manCount = count;
        man_lbl->setText(QString::number(count));
    }
    void setWoman(uint32_t count) {
        womanCount = count;
        woman_lbl->setText(QString::number(count));
    }

    /// The last numbers set.
    uint32_t manCount = 0;
    uint32_t womanCount = 0;

protected:
    void init() override;
    Ptr<UILabel> addLabel(const QString& name, const QString& text);
    /// Builds the row from `left` on, and answers its height.
    int addCounters(double left);

private:
    Ptr<Node> addIcon(const QString& name, const QString& symbol);

    UIButtonOptions style_;
    int _gapIcon;
    Ptr<UILabel> man_lbl;
    Ptr<UILabel> woman_lbl;
};

/// The same after a caption, which is centred on the row and never raises it.
class UILabeledOnlineStatus : public UIOnlineStatus {
public:
    explicit UILabeledOnlineStatus(QString label, const Ptr<UIButtonOptions>& options = {}, int gapIcon = 4)
        : UIOnlineStatus(options, gapIcon), _label(std::move(label)) {}

protected:
    void init() override;

private:
    QString _label;
};

}  // namespace ui
