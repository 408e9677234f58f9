/*
 * Turns a picture back into the frame number drawn on it and measures how far it is from ffmpeg's
 * own decode. The number from `frameIndex` can select the matching frame in `referenceFrame`,
 * whose result `difference` then compares with the picture. Failures travel as values (-1, a null
 * image, 255), so one passed on to `difference` still gives a number.
 */
#include "support/clips.h"

#include <QProcess>
#include <QUrl>

namespace support::clips {
namespace {

// Grey levels from 64 to 191 count as undecided, which leaves room for compression noise at both
// ends.
constexpr int darkestWhite = 192;
constexpr int lightestBlack = 63;
constexpr int patienceMs = 30'000;

}  // namespace

QString streamName(const Clip& clip) {
    return QString("rtmp/%1.mp4").arg(clip.channel);
}

QStringList ffmpegInput(const QString& mediaAddress, const QString& stream) {
    const QUrl server("rtmp://" + mediaAddress);
    return {"-rtmp_app",
            server.path().mid(1),
            "-rtmp_playpath",
            stream,
            "-i",
            QString("rtmp://%1:%2").arg(server.host()).arg(server.port())};
}

int frameIndex(const QImage& picture) {
    if (picture.isNull())
        return -1;
    const double across = double(picture.width()) / frameSize.width();
    const double down = double(picture.height()) / frameSize.height();
    // Scales the block's centre to the picture: at 640x480, y is 16 and the first block's x is 20.
    const int y = int(blockSize.height() / 2.0 * down);
    int index = 0;
    for (int block = 0; block < stripBlocks; ++block) {
        const int x = int((block + 0.5) * blockSize.width() * across);
        const int light = qGray(picture.pixel(x, y));
        if (light > lightestBlack && light < darkestWhite)
            return -1;
        // Shifts in one bit per block, left to right: 1, 0, 1 gives 5.
        index = index * 2 + (light >= darkestWhite ? 1 : 0);
    }
    return index;
}

QImage referenceFrame(const Clip& clip, int index) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg",
                 {"-v", "error", "-nostdin", "-i", clip.file, "-vf", QString("select='eq(n,%1)'").arg(index),
                  "-fps_mode", "passthrough", "-frames:v", "1", "-f", "image2pipe", "-c:v", "png", "-"});
    if (!ffmpeg.waitForFinished(patienceMs) || ffmpeg.exitCode() != 0)
        return {};
    return QImage::fromData(ffmpeg.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

double difference(const QImage& picture, const QImage& reference) {
    // 255 is the largest possible mean, so a missing picture fails any sensible limit.
    if (picture.isNull() || reference.isNull())
        return 255;
    const QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(reference.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both images must be RGB32 before their scan lines are read as QRgb.
    const QImage other = reference.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < other.height(); ++y) {
        const auto* one = reinterpret_cast<const QRgb*>(scaled.constScanLine(y));
        const auto* two = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < other.width(); ++x)
            sum += std::abs(qRed(one[x]) - qRed(two[x])) + std::abs(qGreen(one[x]) - qGreen(two[x])) +
                   std::abs(qBlue(one[x]) - qBlue(two[x]));
    }
    return sum / (3.0 * other.width() * other.height());
}

}  // namespace support::clips
