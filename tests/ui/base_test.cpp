/*
 * Tests the rounding helper, the container, the style records and the labels on their own. Much of
 * it turns on who sees a change to a record held by shared pointer: a clone is cut off from its
 * source, while two labels given one record both read it. A label keeps the style it last applied
 * until a call restyles it, so record and applied style can differ for a while.
 */
#include "platform/symbols/library.h"
#include "support/stage_test.h"
#include "ui/base/ui_container.h"
#include "ui/text/ui_label.h"
#include "ui/text/ui_label_v2.h"

namespace ui {
namespace {

TEST(Half, CutsTheFractionAndThenRoundsDown) {
    // Half of -3 is -1.5, which has to become -2, so plain integer division, giving -1, would fail
    // here.
    const std::pair<double, int> cases[] = {{79, 39},   {7.9, 3}, {-3, -2},
                                            {-3.5, -2}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& [length, expected] : cases)
        EXPECT_EQ(half(length), expected) << length;
}

TEST(UIContainer, StretchesItsSkinFromTheOriginOrFallsBackToTheGreyBox) {
    Library::add({{"centred.svg", R"(<svg viewBox="-22 -22 44 44"><circle r="22"/></svg>)"}});
    for (const char* skin : {"", "no_such_skin", Library::PLAIN, "centred"}) {
        const auto container = make<UIContainer>(skin);
        EXPECT_EQ(container->bounds(),
                  QRectF(0, 0, 44, 44).translated(skin[0] == 'c' ? QPointF(-22, -22) : QPointF()));
        container->setSize(100, 30);
        EXPECT_EQ(container->bounds(), QRectF(0, 0, 100, 30)) << skin;

        // Setters called after destroy() must not draw the skin again.
        container->destroy();
        container->setWidth(10);
        EXPECT_EQ(container->childCount(), 0);
    }
}

TEST(StyleRecords, ClonesShareNothing) {
    UILabelOptions label(shared(UIFontOptions{.bold = true}));
    label.labelHeight = 206;
    const auto labelCopy = label.clone();
    label.fontOptions->bold = false;
    EXPECT_TRUE(labelCopy->fontOptions->bold);
    // clone() does not carry labelHeight over, so the copy reads 0 and not 206.
    EXPECT_EQ(labelCopy->labelHeight, 0u);

    const UIContainerOptions box{.padding = shared(UIOffset(21, 11))};
    const auto boxCopy = box.clone();
    // The record is const but the padding it points to is not. If the copy shared that padding,
    // this 50 would show in its commonHeight().
    box.padding->top = 50;
    EXPECT_EQ(boxCopy->padding->commonHeight(), 10u);
}

TEST(UILabel, MeasuresItsTextUntilItsWidthIsFixed) {
    const auto label = make<UILabel>("", 0, 20.9);
    EXPECT_EQ(label->height(), 0);
    label->setHeight(30);
    EXPECT_EQ(label->height(), 30);

    label->setText("spin the bottle and wait");
    EXPECT_EQ(label->width(), label->textWidth() + 4);
    // New text is measured afresh, so the height of 30 set above gives way to one line of 24 plus
    // 4.
    EXPECT_EQ(label->height(), 24 + 4);
    label->setMultiline(true);
    label->setWidth(160);
    EXPECT_EQ(label->bounds(), QRectF(0, 0, 160, 2 * 24 + 4));
}

TEST(UILabel, StylesPresentAndComingTextAndCapsOnlyPlainText) {
    for (const char* first : {"", "old"}) {
        const auto label = make<UILabel>(first);
        label->setColor(0xFF0000);
        label->setMaxLength(5);
        label->setText("<b>12345678");
        EXPECT_EQ(label->appliedStyle().color, 0xFF0000u);
        // For plain text the tag counts toward the cap: its three characters and two digits make
        // five.
        EXPECT_EQ(label->text(), "<b>12");
    }
    const auto html = make<UILabel>("", 0, 13, DEVICE_FONT, false, false, true);
    html->setMaxLength(5);
    html->setText("<b>12345678");
    EXPECT_EQ(html->text(), "12345678");
}

TEST(UILabelV2, SharesItsRecordButRestylesOnlyItself) {
    const auto record = shared(UILabelOptions());
    const auto first = make<UILabelV2>("one", record);
    const auto second = make<UILabelV2>("two", record);

    first->setBold(true);
    second->setAlign("middle");
    second->setFontFamily("");
    second->setSize(14);
    EXPECT_TRUE(second->bold());
    // The bold flag is already in the shared record, but none of the three setters above made this
    // label restyle itself. The change to size 20 below does, and takes the bold along.
    EXPECT_FALSE(second->appliedStyle().bold);
    second->setSize(20);
    EXPECT_EQ(second->appliedStyle(), (TextStyle{.size = 20, .bold = true}));

    first->destroy();
    // A destroyed label must not write to the record either, or the other label would read 9.
    first->setSize(9);
    EXPECT_EQ(second->size(), 20);
}

}  // namespace
}  // namespace ui
