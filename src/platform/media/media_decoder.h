// Turns the compressed video and sound of a live stream into pictures and played sound, off the event thread.
#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QImage>

#include "platform/base/callback.h"

namespace platform {

/// Takes the video and audio message bodies of a stream as they come, each led by the byte that names its
/// codec: H.264 and Sorenson H.263 pictures; AAC, MP3, Speex and Nellymoser sound.
///
/// The work is queued for a thread of its own. The queue is bounded: when pictures come faster than they
/// can be decoded, the late ones are dropped up to the next key picture, so what is shown stays live.
/// Dropping the decoder waits for that thread and discards whatever is still queued.
class MediaDecoder {
public:
    virtual ~MediaDecoder() = default;

    virtual void pushVideo(QByteArray body, quint32 timestamp) = 0;
    virtual void pushAudio(QByteArray body, quint32 timestamp) = 0;
    /// Forgets the codecs' configuration and the queued work, as at the start of a new play.
    virtual void reset() = 0;
    /// 0 to 1. Sound plays only where the device has an output.
    virtual void setVolume(double volume) = 0;
};

/// Where a decoder hands each picture, on its own thread.
using PictureSink = std::function<void(QImage)>;

/// A decoder whose pictures reach `onPicture` on the event thread, each with a turn of its own. Null,
/// with the reason in the log, where the decoder plug-in cannot be loaded.
std::unique_ptr<MediaDecoder> makeMediaDecoder(Callback<QImage> onPicture, bool preferHardware);

}  // namespace platform

/// The entry point of the decoder plug-in. `sink` is called on the decoder's thread.
extern "C" platform::MediaDecoder* tirrasolMediaDecoder(platform::PictureSink sink, bool preferHardware);
