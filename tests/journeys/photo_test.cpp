#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "journeys/journey.h"

namespace {

constexpr auto UPLOAD = "/usersim/upload.php";
constexpr QSize PICTURE(640, 480);
constexpr QSize PHOTO(216, 160);

/// The colour of each quarter of the picked picture, as its top left corner lies.
QColor quarterAt(QPointF point) {
    const bool right = point.x() >= PICTURE.width() / 2.0, low = point.y() >= PICTURE.height() / 2.0;
    return low ? (right ? Qt::yellow : Qt::blue) : (right ? Qt::green : Qt::red);
}

bool near(const QColor& seen, const QColor& expected) {
    constexpr int TOLERANCE = 48;
    return std::abs(seen.red() - expected.red()) < TOLERANCE &&
           std::abs(seen.green() - expected.green()) < TOLERANCE &&
           std::abs(seen.blue() - expected.blue()) < TOLERANCE;
}

QRectF rectOf(const platform::Value& bounds) {
    return {bounds.at(0).toNumber(), bounds.at(1).toNumber(), bounds.at(2).toNumber(),
            bounds.at(3).toNumber()};
}

/// The first node of this name under `node`, depth first.
std::optional<platform::Value> nodeIn(const platform::Value& node, const QString& name) {
    if (node["name"].toText() == name)
        return node;
    for (const platform::Value& child : node["children"].items())
        if (const auto found = nodeIn(child, name))
            return found;
    return std::nullopt;
}

class Photos : public Journey {
protected:
    void SetUp() override {
        QImage picture(PICTURE, QImage::Format_RGB32);
        QPainter painter(&picture);
        for (const QPoint corner : {QPoint(0, 0), QPoint(320, 0), QPoint(0, 240), QPoint(320, 240)})
            painter.fillRect(QRect(corner, QSize(320, 240)), quarterAt(corner));
        painter.end();
        ASSERT_TRUE(picture.save(pictureFile(), "PNG"));
    }

    QString pictureFile() const { return folder.filePath("quarters.png"); }

    /// The stage bounds of a node found by a path of names, "A/B" for a B somewhere inside an A.
    QRectF boundsOf(const QString& path) {
        std::optional<platform::Value> node = client->run("tree")["tree"];
        for (const QString& name : path.split('/'))
            if (node && !(node = nodeIn(*node, name)))
                throw std::runtime_error("Nothing is called " + path.toStdString());
        return rectOf((*node)["bounds"]);
    }

    /// From the photo preview into the crop state with the picture of four quarters.
    void pickThePicture() { play("pick " + pictureFile() + "\ntap upload_btn\nwait crop_frame"); }

    /// Drags by whole pixels, so that the driver's command reads them.
    void drag(const QString& target, QPointF distance) {
        play(QString("drag %1 %2 %3").arg(target).arg(qRound(distance.x())).arg(qRound(distance.y())));
    }

    /// The part of the picture that the frame covers, in the picture's pixels.
    QRectF chosenRegion() {
        const QRectF image = boundsOf("crop_tool/image"), frame = boundsOf("crop_frame");
        const double scale = image.width() / PICTURE.width();
        return {(frame.topLeft() - image.topLeft()) / scale, frame.size() / scale};
    }

    /// The photo that the sandbox keeps for the player.
    QImage storedPhoto() const {
        const QDir state(sandbox.stateFolder());
        const QStringList photos = state.entryList({"photo-*.jpg"});
        return photos.size() == 1 ? QImage(state.filePath(photos.first()), "JPEG") : QImage();
    }

    QTemporaryDir folder;
};

TEST_F(Photos, ACroppedPictureIsUploadedShownInTheRoomAndARefusalKeepsTheDialog) {
    signIn();
    play("tap selvarin_btn\ntap RoomListItemRenderer\nwait upload_btn");
    pickThePicture();

    // Smaller, and then to the middle of the picture, so that all four quarters show.
    const QRectF first = boundsOf("crop_frame");
    drag("handle_br", -QPointF(first.width(), first.height()) * 0.45);
    const QRectF image = boundsOf("crop_tool/image"), resized = boundsOf("crop_frame");
    ASSERT_LT(resized.width(), first.width() * 0.7);
    drag("crop_frame", image.center() - resized.center());
    const QRectF region = chosenRegion();
    ASSERT_NEAR(region.center().x(), PICTURE.width() / 2.0, 4);
    ASSERT_NEAR(region.width() / region.height(), 216.0 / 160, 0.05);

    play("tap AvatarTreatmentState/ok_btn\nwait AvatarPreviewState\ngone crop_frame");
    const QImage stored = storedPhoto();
    ASSERT_EQ(stored.size(), PHOTO);
    int checked = 0;
    for (int x = 4; x < PHOTO.width(); x += 8) {
        for (int y = 4; y < PHOTO.height(); y += 8) {
            const QPointF point = region.topLeft() + QPointF(x * region.width() / PHOTO.width(),
                                                             y * region.height() / PHOTO.height());
            // JPEG blurs the edges between the quarters.
            const QPointF edge = point - QPointF(PICTURE.width() / 2.0, PICTURE.height() / 2.0);
            if (std::min(std::abs(edge.x()), std::abs(edge.y())) < 4 * region.width() / PHOTO.width())
                continue;
            ++checked;
            EXPECT_TRUE(near(stored.pixelColor(x, y), quarterAt(point)))
                << x << "," << y << " " << stored.pixelColor(x, y).name().toStdString();
        }
    }
    EXPECT_GT(checked, 300);

    // A refusal: the alert stands over the crop state, which stays for another try.
    pickThePicture();
    sandbox.script(UPLOAD, {.body = R"({"error":{"code":2}})"});
    play("tap AvatarTreatmentState/ok_btn\nwait alert/message\ntap alert/ok\ngone alert\nwait crop_frame");
    EXPECT_EQ(storedPhoto(), stored);
    play("tap AvatarTreatmentState/ok_btn\nwait AvatarPreviewState\ngone crop_frame");
    EXPECT_EQ(sandbox.requests(UPLOAD).size(), 3);

    // The game screen slides in before it is measured.
    play("tap AvatarPreviewState/ok_btn\nwait room/my_seat/photo\nsleep 1000");
    // Down a column through each half of the seat, the upper quarter comes before the lower one.
    const QRectF seat = boundsOf("my_seat/photo");
    const QImage screen = [&] {
        play("shot " + folder.filePath("room.png"));
        return QImage(folder.filePath("room.png"));
    }();
    for (const double share : {0.3, 0.7}) {
        const int x = qRound(seat.x() + seat.width() * share);
        const QColor upper = quarterAt({PICTURE.width() * share, 0});
        const QColor lower = quarterAt({PICTURE.width() * share, PICTURE.height() - 1.0});
        QList<int> upperRows, lowerRows;
        for (int y = int(seat.top()); y < std::min(int(seat.bottom()), screen.height()); ++y) {
            if (near(screen.pixelColor(x, y), upper))
                upperRows.append(y);
            if (near(screen.pixelColor(x, y), lower))
                lowerRows.append(y);
        }
        ASSERT_GT(upperRows.size(), 10) << share;
        ASSERT_GT(lowerRows.size(), 10) << share;
        EXPECT_LT(upperRows.last(), lowerRows.first()) << share;
    }
}

}  // namespace
