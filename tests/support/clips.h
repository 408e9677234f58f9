// The clips that the sandbox's media server publishes, and the one reader of the frame index in their
// pictures.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace support::clips {

/// Every clip is a moving test picture with a sine tone, made at build time; no two have the same colours or
/// the same tone. The publisher loops it, so the frame index of a stream starts again at 0 every `frameCount`
/// frames.
inline constexpr QSize frameSize{320, 240};
inline constexpr int framesPerSecond = 20;
inline constexpr int frameCount = 200;
inline constexpr int keyFrameInterval = 20;

/// The frame index is drawn along the top of each frame as `stripBlocks` blocks of `blockSize`, side by side
/// from the top-left corner: one bit each, the most significant on the left, white for 1 and black for 0.
inline constexpr int stripBlocks = 16;
inline constexpr QSize blockSize{20, 16};

struct Clip {
    const char* channel;  ///< The players' `vc_id`; the stream is "rtmp/" + channel + ".mp4".
    const char* file;
    const char* video;  ///< Codec names as libavcodec gives them.
    const char* audio;
    int sampleRate;
    int tone;  ///< Hz
};

inline constexpr Clip h264Aac{"41", BUILD_DIR "/media/h264_aac.flv", "h264", "aac", 44100, 440};
inline constexpr Clip sorensonMp3{"42", BUILD_DIR "/media/sorenson_mp3.flv", "flv1", "mp3", 22050, 550};
inline constexpr Clip h264Speex{"43", BUILD_DIR "/media/h264_speex.flv", "h264", "speex", 16000, 660};
inline constexpr Clip sorensonNellymoser{
    "44", BUILD_DIR "/media/sorenson_nellymoser.flv", "flv1", "nellymoser", 22050, 880};
inline constexpr Clip all[] = {h264Aac, sorensonMp3, h264Speex, sorensonNellymoser};

/// "rtmp/41.mp4"
QString streamName(const Clip& clip);

/// The arguments that make ffmpeg read `stream` from the media server at `mediaAddress`
/// ("127.0.0.1:PORT/live") as the client does, for a comparison or a check. ffmpeg would read
/// "rtmp://127.0.0.1:PORT/live/rtmp/41.mp4" as the application "live/rtmp" and the stream "mp4:41.mp4", hence
/// the options. Add "-threads 1" before them for a fair first picture: with more threads ffmpeg's H.264
/// decoder holds back a frame for each.
QStringList ffmpegInput(const QString& mediaAddress, const QString& stream);

/// The frame index shown by `picture`, a whole frame at any size (it is read at the centre of each block).
/// -1 when a block is neither clearly white nor clearly black, as in a picture that is not a clean frame.
int frameIndex(const QImage& picture);

/// Frame `index` of the clip's file as ffmpeg decodes it, in RGB32; null if that fails.
QImage referenceFrame(const Clip& clip, int index);

/// The mean difference of the colour channels (0 to 255) between `picture` and `reference`, with `picture`
/// scaled to the size of `reference`. Two decodes of one frame differ by about 1 at most.
double difference(const QImage& picture, const QImage& reference);

}  // namespace support::clips
