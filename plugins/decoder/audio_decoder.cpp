/*
 * Turns the bodies of audio messages into sound for a speaker. Each body is parsed, then matched
 * to a codec, which is opened or replaced when the stream's setup changes; the frames it decodes
 * are resampled to the speaker's format and handed over. The codec and the resampler are kept from
 * one body to the next, so AAC sound counts on a configuration having come first. The speaker may
 * be null: sound is then still decoded and its length added up, but nothing is played.
 */
#include "audio_decoder.h"

#include "speaker.h"

namespace decoder {
namespace {

struct SoundCodec {
    int format;
    AVCodecID id;
    int sampleRate;  ///< Fixed by the format, or 0 for the one that the leading byte states.
    // As with the rate, 0 takes the count from the leading byte.
    int channels;
};

constexpr SoundCodec SOUND_CODECS[] = {
    {SoundFormat::MP3, AV_CODEC_ID_MP3, 0, 0},
    {SoundFormat::NELLYMOSER_16K, AV_CODEC_ID_NELLYMOSER, 16000, 1},
    {SoundFormat::NELLYMOSER_8K, AV_CODEC_ID_NELLYMOSER, 8000, 1},
    {SoundFormat::NELLYMOSER, AV_CODEC_ID_NELLYMOSER, 0, 0},
    {SoundFormat::AAC, AV_CODEC_ID_AAC, 0, 0},
    {SoundFormat::SPEEX, AV_CODEC_ID_SPEEX, 16000, 1},
};

// The result points into the constant table, so it stays valid; null means that the format is not
// in it.
const SoundCodec* codecOf(int format) {
    const auto found = std::ranges::find(SOUND_CODECS, format, &SoundCodec::format);
    return found == std::end(SOUND_CODECS) ? nullptr : found;
}

// Only interleaved formats stand here, since play() hands the resampler a single output plane.
constexpr std::pair<QAudioFormat::SampleFormat, AVSampleFormat> SAMPLE_FORMATS[] = {
    {QAudioFormat::UInt8, AV_SAMPLE_FMT_U8},
    {QAudioFormat::Int16, AV_SAMPLE_FMT_S16},
    {QAudioFormat::Int32, AV_SAMPLE_FMT_S32},
    {QAudioFormat::Float, AV_SAMPLE_FMT_FLT},
};

AVSampleFormat sampleFormatOf(const QAudioFormat& format) {
    for (const auto& [ours, theirs] : SAMPLE_FORMATS) {
        if (ours == format.sampleFormat())
            return theirs;
    }
    return AV_SAMPLE_FMT_NONE;
}

}  // namespace

AudioDecoder::AudioDecoder(Speaker* speaker, LogLine log)
    : speaker_(speaker), complain_(std::move(log), "sound") {}

AudioDecoder::~AudioDecoder() {
    av_channel_layout_uninit(&input_.layout);
}

void AudioDecoder::decode(const QByteArray& body, quint32 timestamp) {
    const auto audio = readAudioBody(body);
    if (!audio || !follow(*audio)) {
        // Sound in AAC that arrives before its configuration is counted here too.
        ++faults_;
        return;
    }
    // follow() has already used the configuration to open the codec; it holds no sound to decode.
    if (audio->configuration)
        return;
    if (!codec_.decode(audio->payload, timestamp, true, [this](const AVFrame& frame) { play(frame); }))
        ++faults_;
}

void AudioDecoder::reset() {
    codec_.close();
    if (speaker_)
        speaker_->clear();
}

/// Opens the codec that `audio` needs, unless it is open already. False when none can decode it.
bool AudioDecoder::follow(const AudioBody& audio) {
    const SoundCodec* codec = codecOf(audio.format);
    if (!codec) {
        complain_(QString("format %1 is not supported").arg(audio.format));
        return false;
    }
    CodecSetup setup{codec->id};
    if (codec->id == AV_CODEC_ID_AAC) {
        // Only the configuration tells the rate and the channels; the leading byte always says 44 kHz stereo.
        if (!audio.configuration)
            return codec_.isOpen() && codec_.setup().id == codec->id;
        setup.extradata = audio.payload.toByteArray();
    } else {
        // The table wins over the leading byte: NELLYMOSER_8K is opened at 8000 whatever the byte
        // states, MP3 at the stated rate.
        setup.sampleRate = codec->sampleRate ? codec->sampleRate : audio.sampleRate;
        setup.channels = codec->channels ? codec->channels : audio.channels;
    }
    // A configuration repeated with the same bytes gives an equal setup and leaves the open codec
    // alone.
    if (codec_.setup() != setup && !codec_.open(setup))
        complain_(codec_.error());
    return codec_.isOpen();
}

void AudioDecoder::play(const AVFrame& frame) {
    if (frame.sample_rate <= 0 || frame.nb_samples <= 0)
        return;
    // Counted before the speaker is looked at, so the time advances without one: 1024 samples at
    // 44100 Hz add about 0.023 s.
    seconds_ += static_cast<double>(frame.nb_samples) / frame.sample_rate;
    if (!speaker_ || !prepareResampler(frame))
        return;
    const QAudioFormat& format = speaker_->format();
    // An upper bound that includes samples the resampler still holds back, hence the truncation
    // after converting.
    const int capacity = swr_get_out_samples(resampler_.get(), frame.nb_samples);
    if (capacity <= 0)
        return;
    QByteArray sound(static_cast<qsizetype>(capacity) * format.bytesPerFrame(), Qt::Uninitialized);
    uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(sound.data())};
    const int converted = swr_convert(resampler_.get(), planes, capacity,
                                      const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    if (converted <= 0)
        return;
    sound.truncate(static_cast<qsizetype>(converted) * format.bytesPerFrame());
    speaker_->play(std::move(sound));
}

/// A resampler from the frame's format to the speaker's, made anew only when the frame's format changes.
bool AudioDecoder::prepareResampler(const AVFrame& frame) {
    AVChannelLayout layout{};
    // A resampler needs a definite layout, so a frame that gives only a channel count gets the
    // usual one for it, and at least mono.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&frame.ch_layout) == 0)
        av_channel_layout_default(&layout, std::max(frame.ch_layout.nb_channels, 1));
    else if (av_channel_layout_copy(&layout, &frame.ch_layout) < 0)
        return false;
    const bool same = resampler_ && input_.format == frame.format && input_.sampleRate == frame.sample_rate &&
                      av_channel_layout_compare(&input_.layout, &layout) == 0;
    if (same) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    av_channel_layout_uninit(&input_.layout);
    // The layout's ownership passes to input_, so it is not released here, unlike on the path
    // above.
    input_ = {frame.format, frame.sample_rate, layout};
    // Dropped before the new one is built: if that fails, the next frame finds none and tries
    // again.
    resampler_.reset();

    const QAudioFormat& format = speaker_->format();
    AVChannelLayout output{};
    av_channel_layout_default(&output, format.channelCount());
    SwrContext* resampler = nullptr;
    const int made =
        swr_alloc_set_opts2(&resampler, &output, sampleFormatOf(format), format.sampleRate(), &input_.layout,
                            static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&output);
    ResamplerPtr owned(resampler);
    if (made < 0 || swr_init(owned.get()) < 0)
        return false;
    resampler_ = std::move(owned);
    return true;
}

}  // namespace decoder
