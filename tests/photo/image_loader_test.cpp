#include "photo/image_loader.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include "photo/photo_helpers.h"
#include "platform/base/event_loop.h"
#include "platform/device/device.h"
#include "platform/device/gallery.h"
#include "platform/display/picture.h"
#include "platform/storage/files.h"
#include "support/testing.h"

using namespace photo;
using namespace photo::helpers;

namespace {

// The path is the same on every call, so a new file replaces the last one, and a pick must be over
// before the next call.
QString fileOf(const QByteArray& bytes) {
    const QString path = Files::storagePath("picked");
    Files::write(path, bytes);
    return path;
}

/// The picture that a pick of this file announces, if it announces one.
std::optional<QImage> pick(const QString& path) {
    const auto loader = make<ImageLoader>();
    std::optional<QImage> announced;
    // The picture is read inside the handler, so an empty result means that no announcement came,
    // not that the picture was null.
    loader->dispatcher().on(ImageLoader::IMAGE_UPLOADED, loader, [&] { announced = loader->bmpData(); });
    FileBrowser::answerNextWith(path);
    loader->browse();

    // Silence cannot be waited for, so a task posted after browse() marks the end of the wait.
    // What was announced by then is the result.
    bool answered = false;
    postToEventLoop({loader, [&] { answered = true; }});
    EXPECT_TRUE(support::eventually([&] { return answered; }));
    return announced;
}

TEST(ImageLoader, FitsThePictureInside640By480AndKeepsItsTransparency) {
    // The longer overrun sets the scale and fractions are cut off: 641 by 100 gives 100 * 640 /
    // 641 = 99.8, so 99. A side never falls below 1: 5000 by 1 would give 0.128. Smaller pictures
    // are not enlarged.
    const std::pair<QSize, QSize> cases[] = {
        {{1, 1}, {1, 1}},          {{300, 200}, {300, 200}}, {{640, 480}, {640, 480}},
        {{641, 100}, {640, 99}},   {{100, 481}, {99, 480}},  {{1600, 900}, {640, 360}},
        {{900, 1200}, {360, 480}}, {{5000, 1}, {640, 1}},    {{1, 5000}, {1, 480}},
    };
    for (const auto& [size, expected] : cases) {
        const QImage picture = pick(fileOf(encoded(blankPicture(size, {255, 0, 0, 128})))).value();
        EXPECT_EQ(QSizeF(picture.size()), QSizeF(expected));
        EXPECT_NEAR(picture.pixelColor(picture.rect().bottomRight()).alpha(), 128, 2);
    }
}

TEST(ImageLoader, TurnsAPhotoUprightBeforeFittingIt) {
    QImage sideways = blankPicture({800, 400}, Qt::blue);
    drawInto(sideways, blankPicture({400, 400}, Qt::red));
    // An Exif segment with one entry: orientation 6, "turn a quarter clockwise".
    const auto tag = QByteArray::fromHex(
        "ffe1 0022 457869660000 4d4d002a00000008 0001 0112 0003 00000001 00060000 00000000");

    // The segment goes in at offset 2, right behind the two-byte start marker of a JPEG. Turned,
    // 800 by 400 becomes 400 by 800, and 480 / 800 = 0.6 gives 240 by 480.
    const QImage picture = pick(fileOf(encoded(sideways, "jpeg").insert(2, tag))).value();
    EXPECT_EQ(picture.size(), QSize(240, 480));
    // A clockwise quarter turn brings the left half, red, to the top and leaves blue at the
    // bottom.
    EXPECT_GT(picture.pixelColor(20, 20).red(), 200);
    EXPECT_GT(picture.pixelColor(20, 460).blue(), 200);
    EXPECT_TRUE(picture.hasAlphaChannel());
}

TEST(ImageLoader, AnnouncesNothingForAFileThatIsBrokenOrTooLarge) {
    const QImage sound = blankPicture({64, 64}, Qt::red);
    // With every pixel alike this packs into a small file, so it is the 9000 by 9000 size that
    // must be refused, not the byte count.
    QImage vast(9000, 9000, QImage::Format_Mono);
    vast.fill(0);
    for (const QByteArray& bytes :
         {QByteArray(), encoded(sound).left(70), encoded(sound, "bmp"), encoded(vast)})
        EXPECT_FALSE(pick(fileOf(bytes))) << bytes.size();
    EXPECT_FALSE(pick(Files::storagePath("missing")));
    // This device reports no size but never stops giving bytes, so a check of the size alone would
    // not end the reading.
    EXPECT_FALSE(pick("/dev/zero"));

    const QString padded = fileOf(encoded(sound));
    // The picture at the front is still whole; only the one byte above the limit rules the file
    // out.
    ASSERT_TRUE(QFile::resize(padded, ImageLoader::MAX_FILE_BYTES + 1));
    EXPECT_FALSE(pick(padded));
}

TEST(ImageLoader, TakesAJpegOnlyWhenItRunsToItsEnd) {
    QImage photo = blankPicture({320, 240}, Qt::darkGreen);
    drawInto(photo, blankPicture({100, 240}, Qt::yellow), QTransform::fromTranslate(150, 0));
    const QByteArray plain = encoded(photo, "jpeg");
    QBuffer buffer;
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(photo));
    const QByteArray progressive = buffer.data();
    // A comment segment whose content looks like the end marker, as a thumbnail's would.
    const QByteArray withThumbnail = QByteArray(plain).insert(2, QByteArray::fromHex("fffe 0006 ffd9 ffd9"));

    // The trailing zeros rule out a check of the last two bytes alone, and the comment segment
    // rules out stopping at the first ffd9.
    const std::pair<const char*, QByteArray> whole[] = {
        {"plain", plain},
        {"progressive", progressive},
        {"followed by other bytes", plain + QByteArray(100, '\0')},
        {"with an end marker inside a segment", withThumbnail},
    };
    for (const auto& [name, bytes] : whole)
        EXPECT_TRUE(pick(fileOf(bytes))) << name;

    // A progressive file holds the whole picture coarsely in its early scans, so a decoder can
    // make something of three quarters of it. It must be refused all the same.
    const std::pair<const char*, QByteArray> cut[] = {
        {"without its end marker", plain.chopped(2)},
        {"cut in half", plain.left(plain.size() / 2)},
        {"progressive, cut short", progressive.left(progressive.size() * 3 / 4)},
        {"cut after a segment that looks like the end", withThumbnail.left(withThumbnail.size() / 2)},
    };
    for (const auto& [name, bytes] : cut)
        EXPECT_FALSE(pick(fileOf(bytes))) << name;
}

TEST(MobileImageLoader, PicksOnlyWhereThereIsAGallery) {
    struct OnePicture : Gallery {
        bool isSupported() override { return true; }
        void browseForImage(Callback<const QString&> picked) override {
            picked(fileOf(encoded(blankPicture({1280, 960}))));
        }
    };
    const auto loader = make<MobileImageLoader>();
    loader->browse();
    EXPECT_TRUE(loader->bmpData().isNull());

    Gallery::install(std::make_unique<OnePicture>());
    loader->browse();
    // The gallery answers inside browseForImage, so the picture is there as soon as browse()
    // returns, halved from 1280 by 960.
    EXPECT_EQ(loader->bmpData().size(), QSize(640, 480));
}

}  // namespace
