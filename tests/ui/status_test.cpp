/*
 * Builds the online counters, the logo and the room tile without a stage and checks where they put
 * their labels and how they read their captions. Most expected places are worked out from the
 * measured sizes of the neighbouring parts, so they hold for whatever width the font gives a text.
 */
#include "support/testing.h"
#include "ui/base/options.h"
#include "ui/status/ui_logo.h"
#include "ui/status/ui_online_status.h"
#include "ui/status/ui_type_room_button.h"

namespace ui {
namespace {

double rightOf(const Ptr<Node>& node) {
    return node->x() + node->width();
}

Ptr<UIButtonOptions> lettering(uint32_t size) {
    return shared(UIButtonOptions{"Myriad Pro", 0xFFFFFF, size, false, true});
}

TEST(OnlineStatus, NumbersFollowTheirIconsAndNeverMoveThem) {
    const auto status = make<UIOnlineStatus>();
    const auto men = status->part("man_ico"), women = status->part("woman_ico");
    const auto menCount = status->part<UILabel>("man_lbl"), womenCount = status->part<UILabel>("woman_lbl");
    status->setMan(1234);
    EXPECT_EQ(menCount->text(), "1234");
    EXPECT_EQ(womenCount->text(), "0");
    EXPECT_EQ(status->manCount, 1234u);
    EXPECT_EQ(status->womanCount, 0u);
    // Each number starts 4 after its icon, but the second icon stands 20 after the first whatever
    // the number's width, so four digits do not push it.
    EXPECT_EQ(menCount->x(), rightOf(men) + 4);
    EXPECT_EQ(women->x(), rightOf(men) + 20);
    EXPECT_EQ(womenCount->x(), rightOf(women) + 4);
}

TEST(OnlineStatus, ATallCaptionReachesAboveTheRow) {
    // The number's height sets the row. The two-line caption is higher than that, so half the
    // difference is negative and the caption starts above 0.
    const auto status = make<UILabeledOnlineStatus>("on\nline", lettering(60));
    const auto caption = status->part<UILabel>("uilabel"), count = status->part<UILabel>("man_lbl");
    const auto men = status->part("man_ico");
    EXPECT_EQ(men->position(), QPointF(rightOf(caption) + 10, half(count->height() - men->height())));
    EXPECT_EQ(status->part("woman_ico")->x(), rightOf(men));
    EXPECT_EQ(count->y(), 0);
    EXPECT_EQ(caption->y(), half(count->height() - caption->height()));
    EXPECT_TRUE(count->appliedStyle().bold);
    EXPECT_EQ(count->appliedStyle().family, DEVICE_FONT) << "the record does not embed its font";
}

TEST(Logo, ShowsItsCaptionAsPlainText) {
    const auto caption = make<UILogo>("<b>chat", lettering(30))->part<UILabel>("uilabel");
    EXPECT_EQ(caption->text(), "<b>chat");
    EXPECT_EQ(caption->position(), QPointF(152, 226));
    EXPECT_TRUE(caption->appliedStyle().bold);
}

TEST(RoomTile, PlacesItsLabelsByItsSize) {
    const auto tile = make<UITypeRoomButton>("", "<i>Kiss</i>", "video-chat", lettering(30), lettering(12));
    const auto title = tile->tfield(), sublabel = tile->part<UILabel>("roomtypelabel");
    // The tags in the title are read as markup, unlike in the logo, and the bold flag from
    // lettering does not reach it.
    EXPECT_TRUE(title->appliedStyle().italic);
    EXPECT_FALSE(title->appliedStyle().bold);
    ASSERT_EQ(title->height(), 40);

    tile->setWidth(162);
    tile->setHeight(150);
    // The labels stay where the height of 150 put them: 85 + 40 leaves 25 below the title, and a
    // tile of 30 has no room for that.
    tile->setHeight(30);
    EXPECT_EQ(title->position(), QPointF(half(162 - title->width()), 85));
    EXPECT_EQ(rightOf(sublabel), rightOf(title));
    EXPECT_EQ(sublabel->y(), 115);
}

TEST(RoomTile, KeepsALongTitleOnTheTile) {
    const auto tile = make<UITypeRoomButton>("", "Flaschendrehen\nmit Foto", "", lettering(28));
    tile->setWidth(162);
    tile->setHeight(162);
    EXPECT_EQ(tile->bounds(), QRectF(0, 0, 162, 162));
    EXPECT_EQ(tile->childByName("roomtypelabel"), nullptr);
}

TEST(RoomTile, HasNoLabelsWithoutATitle) {
    const auto tile = make<UITypeRoomButton>("", "", "video-chat");
    // Without a title the second caption is dropped too, leaving one child.
    EXPECT_EQ(tile->childCount(), 1);
    tile->setHeight(50);
    tile->render();
    EXPECT_EQ(tile->bounds(), QRectF(0, 0, 20, 50));
}

}  // namespace
}  // namespace ui
