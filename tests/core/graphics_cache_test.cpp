/*
 * Draws small library symbols through GraphicsCache and checks the size, the pixels and the
 * lifetime of the resulting pictures. The fixture registers a blue 20 x 10 box and a red 2 x 2
 * dot, so single pixels show where a part begins and ends. Pictures are made through a cache
 * object but fetched and cleared by key through static calls. One test writes a picture to a file
 * instead and compares it, decoded, with the one kept in memory.
 */
#include "core/main/graphics_cache.h"

#include <QProcess>

#include "platform/storage/files.h"
#include "platform/symbols/library.h"
#include "support/testing.h"

namespace {

using namespace core;

constexpr QRgb RED = 0xFFFF0000;
constexpr QRgb BLUE = 0xFF0000FF;

class GraphicsCacheTest : public testing::Test {
protected:
    void SetUp() override {
        addBox("ground", {0, 0, 20, 10}, BLUE);
        addBox("dot", {0, 0, 2, 2}, RED);
    }

    static void addBox(const QString& name, QRectF box, QRgb color) {
        Library::registerFactory(name, [=] {
            const auto symbol = make<Container>();
            // The symbol is filled without the alpha byte, 0xFF0000FF becoming 0x0000FF, while
            // pixel() returns it with alpha, so the constants hold the full form.
            symbol->fillRect(box, color & 0xFFFFFF);
            return symbol;
        });
    }

    GraphicsCache cache;
};

TEST_F(GraphicsCacheTest, SizesASymbol) {
    // A zero side follows the other in proportion: 40 wide is twice 20, so the height is 20. Two
    // given sides stretch the symbol. A scale other than 1 wins over the width: 20 * 1.68 = 33.6
    // gives 34, and 16.8 gives 17.
    const std::tuple<int, int, double, QSize> cases[] = {{0, 0, 1, {20, 10}},
                                                         {40, 0, 1, {40, 20}},
                                                         {0, 30, 1, {60, 30}},
                                                         {7, 9, 1, {7, 9}},
                                                         {40, 0, 1.68, {34, 17}}};
    for (const auto& [w, h, scale, size] : cases) {
        cache.cacheDisplayObject("ground", w, h, scale);
        EXPECT_EQ(GraphicsCache::getBitmapData("ground").size(), size) << w << "x" << h;
    }
}

TEST_F(GraphicsCacheTest, ComposesPartsAtTheLargestSize) {
    // The picture takes the largest width and the largest height, 101 and 61, from different
    // parts. The dot is placed from the middle of its own 51 x 61 area, and its offsets grow with
    // the scale: -3 * 2.5 and 5 * 2.5, cut to -7 and 12.
    cache.cacheComplexDisplayObject("both", {{"ground", 101, 40}, {"dot", 51, 61, 2.5, true, true, -3, 5}});
    const QImage picture = GraphicsCache::getBitmapData("both");

    ASSERT_EQ(picture.size(), QSize(101, 61));
    EXPECT_EQ(picture.pixel(100, 39), BLUE);
    // The dot, five pixels wide, starts at (25 - 7, 30 + 12).
    EXPECT_EQ(picture.pixel(18, 42), RED);
    EXPECT_EQ(picture.pixel(22, 46), RED);
    EXPECT_EQ(picture.pixel(17, 41), 0u);
    EXPECT_EQ(picture.pixel(23, 47), 0u);
}

TEST_F(GraphicsCacheTest, SharesOnePictureUntilItIsCleared) {
    cache.cacheDisplayObject("ground");
    const QImage picture = GraphicsCache::getBitmapData("ground");
    // QImage copies share their pixels, and constBits() does not detach them, so equal addresses
    // mean one picture.
    EXPECT_EQ(GraphicsCache::getBitmapData("ground").constBits(), picture.constBits());

    EXPECT_TRUE(GraphicsCache::clearBitmapData("ground"));
    EXPECT_FALSE(GraphicsCache::clearBitmapData("ground"));
    EXPECT_TRUE(GraphicsCache::getBitmapData("ground").isNull());
    EXPECT_THROW(cache.cacheDisplayObject("missing"), std::runtime_error);
}

TEST_F(GraphicsCacheTest, RendersAgainOnlyAPictureThatNothingHoldsAnyMore) {
    static int renders = 0;
    Library::registerFactory("counted", [] {
        ++renders;
        const auto symbol = make<Container>();
        symbol->fillRect({0, 0, 4, 4}, BLUE & 0xFFFFFF);
        return symbol;
    });
    cache.cacheDisplayObject("counted");

    QImage held = GraphicsCache::getBitmapData("counted");
    EXPECT_EQ(GraphicsCache::getBitmapData("counted").constBits(), held.constBits());
    EXPECT_EQ(renders, 1);
    // This drops the last QImage that shares the pixels, so the next fetch has to call the factory
    // again.
    held = {};
    const QImage again = GraphicsCache::getBitmapData("counted");
    EXPECT_EQ(renders, 2);
    EXPECT_EQ(again.pixel(3, 3), BLUE);
}

TEST_F(GraphicsCacheTest, WritesJpegXrInsteadOfKeeping) {
    cache.cacheComplexDisplayObject("both", {{"ground", 37, 10}, {"dot", 5, 21}}, "pictures");
    EXPECT_TRUE(GraphicsCache::getBitmapData("both").isNull());

    const QString file = Files::storagePath("pictures/both.jxr");
    const QString decoded = Files::storagePath("decoded.tif");
    ASSERT_EQ(QProcess::execute("JxrDecApp", {"-i", file, "-o", decoded, "-a", "2"}), 0);

    // An uncompressed TIFF file holds its rows as they are, one after another.
    cache.cacheComplexDisplayObject("both", {{"ground", 37, 10}, {"dot", 5, 21}});
    // In this format a pixel is four bytes and a row needs no padding, so 37 * 4 * 21 = 3108 bytes
    // are looked for in one piece.
    const QImage expected = GraphicsCache::getBitmapData("both").convertToFormat(QImage::Format_RGBA8888);
    EXPECT_TRUE(Files::read(decoded).value_or("").contains(
        QByteArrayView(expected.constBits(), expected.sizeInBytes())));
}

}  // namespace
