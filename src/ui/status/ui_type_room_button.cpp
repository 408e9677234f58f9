/*
 * Builds a tile's texts once and places them anew when its size is measured. The title stands at a
 * fixed distance from the bottom and the sublabel is placed by the title, so the title has to move
 * first. Without a title the labels stay null, which is why render and the measuring methods check
 * for them.
 */
#include "ui/status/ui_type_room_button.h"

#include <algorithm>

#include "ui/status/passive_label.h"
#include "ui/utils/d.h"

namespace ui {

namespace {

/// From the title to the bottom of the tile.
constexpr int uilabelY = 24;
constexpr int SUBLABEL_OVERLAP = 10;
/// What a long translation of the title leaves free on each side.
constexpr int TITLE_MARGIN = 8;

}  // namespace

UITypeRoomButton::UITypeRoomButton(QString className, QString label, QString sublabel,
                                   Ptr<UIButtonOptions> options, const Ptr<UIButtonOptions>& suboptions)
    : UIButton(std::move(className), std::move(label), std::move(options)), _sublabel(std::move(sublabel)) {
    if (suboptions)
        substyle_ = *suboptions;
    else
        substyle_.fontSize = 0;
}

void UITypeRoomButton::initContent() {
    // Without a title no sublabel is made either, and the width is the padding alone.
    if (_label.isEmpty()) {
        _originWidth = _options->paddingWidth;
        return;
    }
    if (!_sublabel.isEmpty())
        addSublabel();
    addTitle();
    _originWidth = uilabel->width() + paddingWidth();
    _originHeight = uilabel->height() + paddingHeight();
}

void UITypeRoomButton::addSublabel() {
    roomtypelabel = makePassiveLabel("roomtypelabel", substyle_, UILabel::RIGHT);
    roomtypelabel->setBold(substyle_.bold);
    roomtypelabel->setText(_sublabel);
    addChild(roomtypelabel);
}

void UITypeRoomButton::addTitle() {
    uilabel = makePassiveLabel("label", *_options, UILabel::LEFT, true);
    // The style comes first: applied later, it would wipe out the markup.
    uilabel->setLineHeight(_options->lineHeight);
    uilabel->setText(_label);
    addChild(uilabel);
}

double UITypeRoomButton::titleY() const {
    // A tile 100 high with a title of 20 gives 100 - 21 - 24 = 55.
    return _originHeight - (uilabel->height() + 1) - uilabelY;
}

void UITypeRoomButton::render() {
    stretchSkin();
    if (uilabel)
        uilabel->setPosition(calcXPosition(), titleY());
}

void UITypeRoomButton::measureComponentWidth(double value) {
    _originWidth = value;
    if (!uilabel)
        return;
    // A width of 150 leaves 134 for the title; one below 16 leaves 0 rather than a negative size.
    uilabel->setFitSize({std::max(value - 2 * TITLE_MARGIN, 0.0), 0});
    uilabel->setX(calcXPosition());
    if (roomtypelabel)
        D::alignRelativeToRightObjectSide(uilabel, roomtypelabel);
}

void UITypeRoomButton::measureComponentHeight(double value) {
    // A height that the title alone would fill is ignored, and the old one stays.
    if (uilabel && uilabel->height() >= value)
        return;
    _originHeight = value;
    if (!uilabel)
        return;
    uilabel->setY(titleY());
    if (roomtypelabel)
        D::linkToBottomAfter(uilabel, roomtypelabel, -SUBLABEL_OVERLAP);
}

}  // namespace ui
