/*
 * Draws symbols from a tiny library made here and checks them by the colours on the stage and by
 * counts of cached pictures. The fixture adds one drawing and three descriptions, from which the
 * tests create their nodes. RasterCache is tested twice: through nodes that share the process-wide
 * cache, and alone with a limit of its own. The other tests cover when a clip keeps the clock busy
 * and how parts are found.
 */
#include "platform/display/picture.h"
#include "platform/symbols/library.h"
#include "platform/symbols/raster_cache.h"
#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "support/stage_test.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Symbols : public support::StageTest {
protected:
    Symbols() {
        // Frame 1 is red and frame 2 green. The blue corner lies outside both groups and so shows
        // in each. The spinner reuses the skin but plays, and the form nests a label in a button
        // to give a path of two names.
        Library::add({
            {"test_skin.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-20 -20 40 40">
                <g id="frame1"><rect x="-20" y="-20" width="40" height="40" fill="#f00"/></g>
                <g id="frame2"><rect x="-20" y="-20" width="40" height="40" fill="#0f0"/></g>
                <rect x="-20" y="-20" width="10" height="10" fill="#00f"/></svg>)"},
            {"test.json", R"({
                "test_skin": {"stretch": 10},
                "test_spinner": {"like": "test_skin", "plays": true},
                "test_form": {"parts": [{"name": "ok", "like": "test_skin", "at": [100, 50], "size": [80, 30],
                    "parts": [{"name": "label", "size": [60, 20], "text": {"value": "Hi"}}]}]}})"},
        });
    }
};

TEST_F(Symbols, ASkinStretchesItsMiddleButScalesWhole) {
    const auto skin = as<Clip>(Library::create("test_skin"));
    stage->addChild(skin);
    skin->setSize(200, 100);
    EXPECT_EQ(skin->bounds(), QRectF(-100, -50, 200, 100));

    // The node now covers 400 by 200 pixels from the stage's corner. The blue border keeps its 10
    // units and is doubled by the scale, so it ends after pixel 19. Stretched with the rest it
    // would be 100 pixels wide.
    skin->setScale(2);
    skin->setPosition(200, 100);
    EXPECT_EQ(colorAt(19, 19), 0x0000FFu);
    EXPECT_EQ(colorAt(20, 19), 0xFF0000u);
    // There are just two frames, so 9 ends at the last one.
    skin->gotoAndStop(9);
    EXPECT_EQ(colorAt(19, 19), 0x0000FFu);
    EXPECT_EQ(colorAt(399, 199), 0x00FF00u);
}

TEST_F(Symbols, NodesOfOneDrawingShareItsPictureUntilTheirFramesOrSizesDiffer) {
    const RasterCache& cache = RasterCache::shared();
    // The cache outlives single tests, so counts are compared with this value and not with zero.
    const int before = cache.pictureCount();
    std::vector<Ptr<Clip>> skins;
    for (const double x : {100, 300}) {
        skins.push_back(as<Clip>(Library::create("test_skin")));
        skins.back()->setSize(120, 80);
        skins.back()->setPosition(x, 100);
        stage->addChild(skins.back());
    }
    EXPECT_EQ(colorAt(100, 100), 0xFF0000u);
    EXPECT_EQ(colorAt(300, 100), 0xFF0000u);
    EXPECT_EQ(cache.pictureCount(), before + 1);

    skins[1]->gotoAndStop(2);
    EXPECT_EQ(colorAt(300, 100), 0x00FF00u);
    EXPECT_EQ(colorAt(100, 100), 0xFF0000u);
    EXPECT_EQ(cache.pictureCount(), before + 2);

    // The node now spans 20 to 180 across and 60 to 140 down. Pixel 175 lay outside the old width
    // of 120, and (21, 61) is in the unstretched corner. A new size needs a new picture.
    skins[0]->setSize(160, 80);
    EXPECT_EQ(colorAt(175, 100), 0xFF0000u);
    EXPECT_EQ(colorAt(21, 61), 0x0000FFu);
    EXPECT_EQ(cache.pictureCount(), before + 3);
}

TEST(RasterCache, KeepsWhatNodesShowAndOfTheRestTheMostRecentWithinItsLimit) {
    constexpr QSize SIZE(10, 10);
    const qsizetype bytes = blankPicture(SIZE).sizeInBytes();
    RasterCache cache(2 * bytes);
    const auto key = [](quint64 drawing, int frame) {
        return RasterCache::Key{.drawing = drawing, .frame = frame};
    };

    // Copies of a QImage share their pixels, so this variable stands for a node that still shows
    // the picture.
    QImage shown = blankPicture(SIZE);
    cache.insert(key(1, 0), shown);
    for (int frame = 1; frame <= 3; ++frame)
        cache.insert(key(1, frame), blankPicture(SIZE));
    // Each was held by its maker while it went in; now only the cache holds them, as when their nodes go.
    cache.trim();
    // Three of the four pictures are idle and the limit is two, so the oldest idle one, frame 1,
    // has gone. Frame 0 is older but in use, and idleBytes() leaves it out.
    EXPECT_TRUE(cache.find(key(1, 0)));
    EXPECT_FALSE(cache.find(key(1, 1)));
    EXPECT_TRUE(cache.find(key(1, 2)));
    EXPECT_TRUE(cache.find(key(1, 3)));
    EXPECT_EQ(cache.idleBytes(), 2 * bytes);

    // Let go by its node, the picture is now the least recently used of those that only the cache holds.
    cache.find(key(1, 3));
    // This makes three idle pictures again. The find() calls count as uses, in the order 0, 2, 3,
    // so frame 0 is the one to go.
    shown = {};
    cache.trim();
    EXPECT_FALSE(cache.find(key(1, 0)));
    EXPECT_EQ(cache.pictureCount(), 2);

    cache.insert(key(2, 0), blankPicture(SIZE));
    // Drops the pictures of drawing 1 whatever their frame and leaves drawing 2 alone.
    cache.forget(1);
    EXPECT_EQ(cache.pictureCount(), 1);
    EXPECT_TRUE(cache.find(key(2, 0)));
}

TEST_F(Symbols, AClipAsksForFramesOnlyWhileItPlaysOnTheStage) {
    const auto spinner = as<Clip>(Library::create("test_spinner"));
    EXPECT_TRUE(Clock::isIdle());
    stage->addChild(spinner);
    frames(3);
    EXPECT_EQ(spinner->currentFrame(), 2);
    // An idle clock shows that the clip left no request for frames behind; otherwise it would go
    // on using time while unseen.
    spinner->removeFromParent();
    EXPECT_TRUE(Clock::isIdle());
}

TEST_F(Symbols, PartsAreFoundByPathAndWhatIsMissingIsNamed) {
    const auto form = Library::create("test_form");
    EXPECT_EQ(form->className(), "test_form");
    EXPECT_EQ(form->part<TextField>("ok.label")->text(), "Hi");
    // The button is centred on (100, 50) and measures 80 by 30, so its corner is at 100 - 40 and
    // 50 - 15.
    EXPECT_EQ(form->part<Clip>("ok")->stageBounds().topLeft(), QPointF(60, 35));

    // The message has to hold the whole path, not just the name that was missing.
    EXPECT_THAT([&] { form->part("ok.icon"); }, ThrowsMessage<std::runtime_error>(HasSubstr("ok.icon")));
    EXPECT_THAT([] { Library::create("nowhere_mc"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("nowhere_mc")));
}

}  // namespace
}  // namespace platform
