#include "platform/media/media_decoder.h"

#include <mutex>
#include <optional>

#include "platform/base/event_loop.h"
#include "platform/modules/plugin.h"

namespace platform {
namespace {

/// Carries pictures from the decoder's thread to the event thread. At most one is on its way: a picture
/// that still waits when a newer one comes is replaced, so a busy event thread gets the latest picture
/// and never a backlog.
class PictureMailbox : public std::enable_shared_from_this<PictureMailbox> {
public:
    explicit PictureMailbox(Callback<QImage> onPicture) : onPicture_(std::move(onPicture)) {}

    /// Any thread.
    void post(QImage picture) {
        {
            const std::scoped_lock lock(mutex_);
            if (closed_)
                return;
            waiting_ = std::move(picture);
            if (std::exchange(posted_, true))
                return;
        }
        postToEventLoop({onPicture_.owner(), [mailbox = shared_from_this()] { mailbox->deliver(); }});
    }

    /// On the event thread: nothing reaches the owner after this.
    void close() {
        const std::scoped_lock lock(mutex_);
        closed_ = true;
        waiting_.reset();
    }

private:
    void deliver() {
        std::optional<QImage> picture;
        {
            const std::scoped_lock lock(mutex_);
            posted_ = false;
            picture.swap(waiting_);
        }
        if (picture)
            onPicture_(std::move(*picture));
    }

    const Callback<QImage> onPicture_;
    std::mutex mutex_;
    std::optional<QImage> waiting_;
    bool posted_ = false;
    bool closed_ = false;
};

/// The plug-in's decoder, with its pictures sent through a mailbox that closes before the decoder goes.
class DeliveringDecoder : public MediaDecoder {
public:
    DeliveringDecoder(std::unique_ptr<MediaDecoder> decoder, std::shared_ptr<PictureMailbox> mailbox)
        : decoder_(std::move(decoder)), mailbox_(std::move(mailbox)) {}

    ~DeliveringDecoder() override {
        mailbox_->close();
        decoder_.reset();
    }

    void pushVideo(QByteArray body, quint32 timestamp) override {
        decoder_->pushVideo(std::move(body), timestamp);
    }
    void pushAudio(QByteArray body, quint32 timestamp) override {
        decoder_->pushAudio(std::move(body), timestamp);
    }
    void reset() override { decoder_->reset(); }
    void setVolume(double volume) override { decoder_->setVolume(volume); }

private:
    std::unique_ptr<MediaDecoder> decoder_;
    std::shared_ptr<PictureMailbox> mailbox_;
};

}  // namespace

std::unique_ptr<MediaDecoder> makeMediaDecoder(Callback<QImage> onPicture, bool preferHardware) {
    static const auto entryPoint =
        reinterpret_cast<decltype(&tirrasolMediaDecoder)>(loadPlugin("decoder", "tirrasolMediaDecoder"));
    if (!entryPoint)
        return nullptr;
    auto mailbox = std::make_shared<PictureMailbox>(std::move(onPicture));
    std::unique_ptr<MediaDecoder> decoder(
        entryPoint([mailbox](QImage picture) { mailbox->post(std::move(picture)); }, preferHardware));
    return std::make_unique<DeliveringDecoder>(std::move(decoder), std::move(mailbox));
}

}  // namespace platform
