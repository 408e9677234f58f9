/*
 * Encodes small pictures in memory, hands the bytes to decodePicture and checks the size or pixels
 * of what it accepts and the null image for what it refuses.
 */
#include "platform/display/picture.h"

#include <QBuffer>

#include "support/testing.h"

namespace platform {
namespace {

QByteArray encode(const QImage& picture, const char* format) {
    QBuffer file;
    EXPECT_TRUE(picture.save(&file, format));
    return file.data();
}

TEST(DecodePicture, TurnsAPhotoUpright) {
    // The segment goes in at offset 2, right behind the two-byte start marker of the JPEG.
    QByteArray jpeg = encode(blankPicture({32, 16}, Qt::red), "jpeg");
    EXPECT_EQ(decodePicture(jpeg).size(), QSize(32, 16));
    // An Exif segment whose one entry says: turn by a quarter.
    jpeg.insert(2, QByteArray::fromHex(
                       "ffe1 0022 457869660000 4d4d002a00000008 0001 0112 0003 00000001 00060000 00000000"));
    EXPECT_EQ(decodePicture(jpeg).size(), QSize(16, 32));
}

TEST(DecodePicture, RefusesOtherFormatsBrokenFilesAndHugePictures) {
    const QImage picture = blankPicture({8, 8}, Qt::red);
    const QByteArray png = encode(picture, "png");
    EXPECT_EQ(decodePicture(png), picture);

    // One bit per pixel keeps this near 8 MB; four bytes per pixel would take about 269 MB.
    QImage huge(8200, 8200, QImage::Format_Mono);
    huge.fill(0);
    for (const QByteArray& bytes : {QByteArray(), encode(picture, "bmp"), png.left(png.size() - 24),
                                    QByteArray("\xFF\xD8 nonsense"), encode(huge, "png")})
        EXPECT_TRUE(decodePicture(bytes).isNull()) << bytes.size();
}

}  // namespace
}  // namespace platform
