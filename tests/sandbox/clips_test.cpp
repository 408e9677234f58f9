/*
 * Decodes the clips with ffmpeg into raw frames and checks that frameIndex reads a frame's
 * position back from its pixels, at full size and scaled down. It also pins down that an empty or
 * flipped picture gives -1, and that difference stays below 1 for the matching reference frame yet
 * exceeds 1 for the next frame.
 */
#include "support/clips.h"

#include <QProcess>

#include "support/testing.h"

namespace {

namespace clips = support::clips;

/// Every frame of the clip as ffmpeg decodes it.
QList<QImage> framesOf(const clips::Clip& clip) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start("ffmpeg", {"-v", "error", "-nostdin", "-i", clip.file, "-fps_mode", "passthrough", "-f",
                            "rawvideo", "-pix_fmt", "bgra", "-"});
    // QProcess keeps reading the output into memory while it waits, so a full pipe cannot stall
    // ffmpeg.
    EXPECT_TRUE(ffmpeg.waitForFinished(60'000));
    const QByteArray pixels = ffmpeg.readAllStandardOutput();
    const qsizetype frameBytes = qsizetype{clips::frameSize.width()} * clips::frameSize.height() * 4;
    QList<QImage> frames;
    // The QImage only wraps the bytes of pixels, which are freed on return, hence the copy. A last
    // piece shorter than a frame is dropped.
    for (qsizetype at = 0; at + frameBytes <= pixels.size(); at += frameBytes)
        frames << QImage(reinterpret_cast<const uchar*>(pixels.constData() + at), clips::frameSize.width(),
                         clips::frameSize.height(), QImage::Format_RGB32)
                      .copy();
    return frames;
}

TEST(Clips, EveryFrameShowsItsIndexAlsoWhenScaledDown) {
    const QSize preview(295, 220);
    for (const clips::Clip& clip : clips::all) {
        const QList<QImage> frames = framesOf(clip);
        ASSERT_EQ(frames.size(), clips::frameCount) << clip.file;
        for (int index = 0; index < frames.size(); ++index) {
            ASSERT_EQ(clips::frameIndex(frames[index]), index) << clip.file;
            ASSERT_EQ(clips::frameIndex(
                          frames[index].scaled(preview, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                      index)
                << clip.file;
        }
        EXPECT_EQ(clips::frameIndex(QImage()), -1);
        EXPECT_EQ(clips::frameIndex(frames[0].mirrored(false, true)), -1) << "upside down";
        EXPECT_LT(clips::difference(frames[77], clips::referenceFrame(clip, 77)), 1) << clip.file;
        EXPECT_GT(clips::difference(frames[77], frames[78]), 1) << clip.file << " does not move";
    }
}

}  // namespace
