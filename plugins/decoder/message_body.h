// What the first bytes of a video or audio message say about the rest: codec, key picture, configuration.
#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

namespace decoder {

/// The codec numbers that lead a video message.
namespace VideoCodec {
inline constexpr int SORENSON_H263 = 2;
inline constexpr int AVC = 7;
}  // namespace VideoCodec

/// The sound formats that lead an audio message.
namespace SoundFormat {
inline constexpr int MP3 = 2;
inline constexpr int NELLYMOSER_16K = 4;
inline constexpr int NELLYMOSER_8K = 5;
inline constexpr int NELLYMOSER = 6;
inline constexpr int AAC = 10;
inline constexpr int SPEEX = 11;
}  // namespace SoundFormat

struct VideoBody {
    enum class Kind {
        Picture,
        Configuration,  ///< The decoder configuration record of AVC.
        EndOfSequence,
        Command,  ///< A frame that carries no picture, such as a seek marker.
    };

    int codec = 0;
    Kind kind = Kind::Picture;
    bool key = false;
    int compositionTime = 0;  ///< In milliseconds, for AVC pictures.
    QByteArrayView payload;   ///< What the codec reads; it points into the body.
};

struct AudioBody {
    int format = 0;
    int sampleRate = 0;  ///< As the leading byte states it; some codecs know better.
    int channels = 0;
    bool configuration = false;  ///< The AudioSpecificConfig of AAC.
    QByteArrayView payload;
};

/// Empty for a body too short for its own header.
std::optional<VideoBody> readVideoBody(const QByteArray& body);
std::optional<AudioBody> readAudioBody(const QByteArray& body);

}  // namespace decoder
