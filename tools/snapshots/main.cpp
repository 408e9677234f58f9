// tirrasol-snapshots: paints the video snapshots of the sandbox's players from drawn portraits.

#include <cstdio>
#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr auto USAGE = R"(Usage: tirrasol-snapshots PLAYERS PORTRAITS OUTPUT
  For each player of the JSON file PLAYERS, paints the "portrait" (a drawing in the folder PORTRAITS) on the
  "ground" colour and writes it below the folder OUTPUT, where the content host keeps that player's snapshot.
)";

constexpr QSize SIZE(94, 70);
constexpr int QUALITY = 95;

// Pixels in a picture of 94 by 70, near its edges so that the middle stays free for the portrait.
// Another `SIZE` needs other places.
constexpr struct {
    QPointF centre;
    qreal radius;
} PARTY_LIGHTS[] = {{{10, 12}, 8}, {{20, 27}, 3}, {{7, 46}, 5}, {{83, 19}, 6}, {{73, 7}, 3}, {{88, 47}, 9}};

void require(bool condition, const QString& complaint) {
    if (!condition)
        throw std::runtime_error(complaint.toStdString());
}

/// "1234" gives "001/234.jpg".
QString snapshotPath(const QString& id) {
    // Fills up with zeros to a multiple of three: four digits give (4 + 2) / 3 * 3 = 6, so "1234"
    // becomes "001234".
    QString path = id.rightJustified((id.size() + 2) / 3 * 3, '0');
    // Cutting from the right keeps the remaining positions valid after each insertion: "001234567"
    // is cut at 6, then at 3. An id of up to three digits gets no folder.
    for (qsizetype cut = path.size() - 3; cut > 0; cut -= 3)
        path.insert(cut, '/');
    return path + ".jpg";
}

void paintGround(QPainter& painter, const QColor& color) {
    // The glow is centred at (47, 28) with a radius of about 61, a little short of the lower
    // corners, which take the darkest colour.
    QRadialGradient glow(SIZE.width() / 2.0, SIZE.height() * 0.4, SIZE.width() * 0.65);
    glow.setStops({{0, color.lighter(125)}, {1, color.darker(120)}});
    painter.fillRect(QRect({}, SIZE), glow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 50));
    for (const auto& [centre, radius] : PARTY_LIGHTS)
        painter.drawEllipse(centre, radius, radius);
}

QImage snapshot(const QJsonObject& player, const QDir& portraits) {
    const QString drawing = portraits.filePath(player["portrait"].toString() + ".svg");
    QSvgRenderer portrait(drawing);
    require(portrait.isValid(), "cannot read " + drawing);

    // A new QImage holds undefined pixels, so `paintGround` has to cover the whole of it before
    // the portrait is drawn.
    QImage image(SIZE, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGround(painter, QColor(player["ground"].toString()));
    // Without a target rectangle the drawing is fitted to the whole picture.
    portrait.render(&painter);
    // The painter has to let go of the image before it is handed to the caller.
    painter.end();
    return image;
}

void writeSnapshots(const QString& list, const QDir& portraits, const QDir& output) {
    QFile file(list);
    require(file.open(QFile::ReadOnly), "cannot read " + list);
    const QJsonObject players = QJsonDocument::fromJson(file.readAll()).object();
    // Text that is not JSON, or is no object at the top, also gives an empty object here, so it
    // ends with the same complaint.
    require(!players.isEmpty(), "no players in " + list);
    for (const QString& id : players.keys()) {
        const QString path = output.filePath(snapshotPath(id));
        // The order matters: `save` does not create folders, so `mkpath` goes first; it also
        // succeeds when the folder is there already.
        require(QDir().mkpath(QFileInfo(path).path()) &&
                    snapshot(players[id].toObject(), portraits).save(path, "JPEG", QUALITY),
                "cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program's own name is the first of the four. Wrong usage gives 2, to tell it from a
    // failed run, which gives 1.
    if (arguments.size() != 4) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    try {
        writeSnapshots(arguments[1], arguments[2], arguments[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tirrasol-snapshots: %s\n", error.what());
        return 1;
    }
}
