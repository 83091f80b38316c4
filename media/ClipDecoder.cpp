#include "media/ClipDecoder.h"

#include "media/ClipFormat.h"
#include "media/Mp3Source.h"
#include "media/WavSource.h"
#include "base/Exceptions.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Enough to sound for two device periods before the decoding thread goes on.
constexpr size_t kStartBytes = 16 * 1024;
// Frames decoded at a time, at the clip's own rate.
constexpr size_t kPieceFrames = 2048;

[[noreturn]] void Fail(const QString& text) { throw EMCIDeviceError(text); }

}  // namespace

ClipDecoder::ClipDecoder(const QString& fileName, int rate, int channels) : file_(fileName) { Open(rate, channels); }

ClipDecoder::ClipDecoder(int fd, const QString& fileName, int rate, int channels) : file_(fd, fileName)
{
    Open(rate, channels);
}

ClipDecoder::~ClipDecoder() = default;

void ClipDecoder::Open(int rate, int channels)
{
    const ClipFormat format = IdentifyClip(file_);
    file_.Restrict(format.begin, format.end);
    switch (format.kind) {
    case ClipFormat::Mpeg: source_ = std::make_unique<Mp3Source>(file_); break;
    case ClipFormat::Wave: source_ = std::make_unique<WavSource>(file_); break;
    case ClipFormat::Unknown:
        Fail(QCoreApplication::translate("ClipDecoder", "The clip file %1 is neither an MP3 nor a WAV recording")
                 .arg(file_.Name()));
    }
    channels_ = channels;
    if (source_->Rate() != rate)
        resampler_ = std::make_unique<Resampler>(source_->Rate(), rate, source_->Channels());
    decoded_.resize(kPieceFrames * size_t(source_->Channels()));

    start_.reserve(kStartBytes);
    while (start_.size() < kStartBytes && !ended_) {
        const size_t had = start_.size();
        start_.resize(kStartBytes);
        start_.resize(had + Decode(start_.data() + had, kStartBytes - had));
    }
    // Nothing at all decoded: the file has the look of a clip but none of it plays.
    if (start_.empty())
        Fail(QCoreApplication::translate("ClipDecoder", format.kind == ClipFormat::Wave
                                                            ? "The clip file %1 is not a playable WAV recording"
                                                            : "The clip file %1 is not a playable MP3 file")
                 .arg(file_.Name()));
}

bool ClipDecoder::Refill()
{
    ready_.clear();
    readyAt_ = 0;
    const int sourceChannels = source_->Channels();
    const int16_t* samples = decoded_.data();
    size_t frames = 0;
    while (frames == 0) {
        if (drained_)
            return false;
        const size_t decoded = source_->Read(decoded_.data(), kPieceFrames);
        // The end: what the filter still holds comes out in one go.
        drained_ = decoded == 0;
        frames = decoded;
        if (resampler_) {
            // The filter gives nothing until it has taken enough.
            resampled_.clear();
            resampler_->Process(decoded_.data(), decoded, resampled_);
            samples = resampled_.data();
            frames = resampled_.size() / size_t(sourceChannels);
        }
    }
    // The device's channels: a mono clip on both sides, a stereo clip's two
    // sides mixed for a mono device.
    ready_.resize(frames * size_t(channels_) * sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(ready_.data());
    for (size_t i = 0; i < frames; ++i) {
        const int16_t* in = samples + i * size_t(sourceChannels);
        if (sourceChannels == channels_)
            std::memcpy(out + i * size_t(channels_), in, size_t(channels_) * sizeof(int16_t));
        else if (sourceChannels == 1)
            for (int c = 0; c < channels_; ++c)
                out[i * size_t(channels_) + size_t(c)] = in[0];
        else
            out[i] = int16_t((int(in[0]) + int(in[1])) / 2);
    }
    return true;
}

size_t ClipDecoder::Decode(unsigned char* out, size_t bytes)
{
    size_t given = 0;
    while (!ended_ && given < bytes) {
        if (readyAt_ == ready_.size() && !Refill()) {
            ended_ = true;
            break;
        }
        const size_t n = std::min(bytes - given, ready_.size() - readyAt_);
        std::memcpy(out + given, ready_.data() + readyAt_, n);
        readyAt_ += n;
        given += n;
    }
    return given;
}

void ClipDecoder::Rewind()
{
    ready_.clear();
    readyAt_ = 0;
    drained_ = false;
    if (resampler_)
        resampler_->Clear();
    // A clip whose start cannot be found again simply ends.
    ended_ = !source_->Rewind();
}
