/*
 * Sets two icons and two numbers in one row, placed from left to right and then centred on the
 * height of the tallest. Both classes share addCounters, which needs to know only where the row
 * starts. The number labels exist from init on, so a count can be set only after that.
 */
#include "ui/status/ui_online_status.h"

#include <algorithm>

#include "platform/symbols/library.h"
#include "ui/base/half.h"
#include "ui/status/passive_label.h"
#include "ui/utils/d.h"

namespace ui {

namespace {

constexpr int DEFAULT_GAP = 20;
constexpr int CAPTION_GAP = 10;

}  // namespace

UIOnlineStatus::UIOnlineStatus(const Ptr<UIButtonOptions>& options, int gapIcon) : _gapIcon(gapIcon) {
    if (options)
        style_ = *options;
    else
        style_.gap = DEFAULT_GAP;
}

void UIOnlineStatus::init() {
    addCounters(0);
}

int UIOnlineStatus::addCounters(double left) {
    const auto man_ico = addIcon("man_ico", "men_ico");
    const auto woman_ico = addIcon("woman_ico", "women_ico");
    man_lbl = addLabel("man_lbl", "0");
    woman_lbl = addLabel("woman_lbl", "0");

    man_ico->setX(left);
    D::linkToRightAfter(man_ico, man_lbl, _gapIcon);
    // With the default gap of 20 and icon gap of 4, the men's number has 16 before the next icon.
    D::linkToRightAfter(man_ico, woman_ico, style_.gap);
    D::linkToRightAfter(woman_ico, woman_lbl, _gapIcon);

    const NodeList parts{man_ico, woman_ico, man_lbl, woman_lbl};
    const int rowHeight = toInt32(std::ranges::max(parts, {}, &Node::height)->height());
    for (const auto& part : parts)
        D::middleInValue(rowHeight, part);
    return rowHeight;
}

Ptr<Node> UIOnlineStatus::addIcon(const QString& name, const QString& symbol) {
    const auto icon = Library::create(symbol);
    icon->setName(name);
    addChild(icon);
    return icon;
}

Ptr<UILabel> UIOnlineStatus::addLabel(const QString& name, const QString& text) {
    auto label = makePassiveLabel(name, style_, UILabel::LEFT);
    label->setBold(style_.bold);
    label->setText(text);
    addChild(label);
    return label;
}

void UILabeledOnlineStatus::init() {
    const auto uilabel = addLabel("uilabel", _label);
    // The caption is built first because its width decides where the counters start: a width of 60
    // puts them at 70.
    const int rowHeight = addCounters(uilabel->width() + CAPTION_GAP);
    D::middleInValue(rowHeight, uilabel);
}

}  // namespace ui
