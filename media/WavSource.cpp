#include "media/WavSource.h"

#include "media/DecoderLibraries.h"
#include "media/ClipFile.h"
#include "media/ClipFormat.h"
#include "media/WholeBlockWave.h"
#include "base/Exceptions.h"
#include "media/Logging.h"

#include <QCoreApplication>
#include <QDebug>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

WholeBlockWave& File(void* file) { return *static_cast<WholeBlockWave*>(file); }
sf_count_t VioLength(void* file) { return File(file).Size(); }
sf_count_t VioSeek(sf_count_t offset, int whence, void* file) { return File(file).Seek(offset, whence); }
sf_count_t VioRead(void* out, sf_count_t bytes, void* file) { return File(file).Read(out, bytes); }
sf_count_t VioWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VioTell(void* file) { return File(file).Tell(); }

bool IsWave(int format)
{
    const int type = format & SF_FORMAT_TYPEMASK;
    return type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX;
}

// Decoded in pieces of this many frames.
constexpr size_t kPiece = 4096;
// Rates no recording is made at lie outside these; converting from one
// to the device's would take seconds and, from the lowest, as much memory
// as minutes of sound for each piece.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384000;
// A GSM 6.10 block in a WAVE file: 65 bytes, 320 samples.
constexpr int64_t kGsmBlockFrames = 320;

// The frames a block-coded recording holds, as sox decodes it: whole
// blocks, and of a last block that ends part way, the samples its bytes
// give; -1 for other codings, whose length libsndfile knows.
int64_t BlockCodedFrames(int subtype, const WaveData& data)
{
    const int64_t align = data.blockAlign, channels = data.channels;
    if (data.present < 0 || align <= 0 || channels <= 0)
        return -1;
    const int64_t blocks = data.present / align, rest = data.present % align;
    switch (subtype) {
    case SF_FORMAT_GSM610:
        // libsndfile decodes the pad byte after an odd-sized data chunk
        // as one more block, of full-scale noise.
        return blocks * kGsmBlockFrames;
    case SF_FORMAT_IMA_ADPCM: {
        // A header of 4 bytes a channel (one sample), then words of 4
        // bytes a channel, 8 samples each.
        const int64_t perBlock =
            data.samplesPerBlock ? data.samplesPerBlock : (align - 4 * channels) * 2 / channels + 1;
        const int64_t last = rest >= 4 * channels ? (rest - 4 * channels) / (4 * channels) * 8 + 1 : 0;
        return blocks * perBlock + std::min(last, perBlock);
    }
    case SF_FORMAT_MS_ADPCM: {
        // A header of 7 bytes a channel (two samples), then a sample a nibble.
        const int64_t perBlock =
            data.samplesPerBlock ? data.samplesPerBlock : (align - 7 * channels) * 2 / channels + 2;
        const int64_t last = rest >= 7 * channels ? (rest - 7 * channels) * 2 / channels + 2 : 0;
        return blocks * perBlock + std::min(last, perBlock);
    }
    default: return -1;
    }
}

}  // namespace

void WavSource::FileCloser::operator()(sf_private_tag* f) const { DecoderLibraries::Loaded().sf_close(f); }

WavSource::WavSource(ClipFile& file)
    : lib_(DecoderLibraries::Loaded()), data_(FindWaveData(file)), file_(std::make_unique<WholeBlockWave>(file, data_))
{
    SF_VIRTUAL_IO io = {VioLength, VioSeek, VioRead, VioWrite, VioTell};
    SF_INFO info{};
    sound_.reset(lib_.sf_open_virtual(&io, SFM_READ, &info, file_.get()));
    QString fault;
    if (!sound_ || info.samplerate <= 0 || info.channels < 1 || !IsWave(info.format))
        fault = QString::fromUtf8(lib_.sf_strerror(sound_.get()));
    else if (info.samplerate < kLowestRate || info.samplerate > kHighestRate)
        fault = QStringLiteral("recorded at %1 samples a second").arg(info.samplerate);
    if (!fault.isEmpty()) {
        qCWarning(lcMedia).noquote() << "clip" << file.Name() << "not decoded:" << fault;
        throw EMCIDeviceError(
            QCoreApplication::translate("ClipDecoder", "The clip file %1 is not a playable WAV recording")
                .arg(file.Name()));
    }
    rate_ = info.samplerate;
    fileChannels_ = info.channels;
    channels_ = info.channels >= 2 ? 2 : 1;
    samples_.resize(kPiece * size_t(fileChannels_));
    frames_ = framesLeft_ = BlockCodedFrames(info.format & SF_FORMAT_SUBMASK, data_);
}

WavSource::~WavSource() = default;

size_t WavSource::Read(int16_t* out, size_t frames)
{
    size_t given = 0;
    while (given < frames) {
        size_t piece = std::min(kPiece, frames - given);
        if (framesLeft_ >= 0)
            piece = size_t(std::min<int64_t>(int64_t(piece), framesLeft_));
        const sf_count_t n = piece == 0 ? 0 : lib_.sf_readf_float(sound_.get(), samples_.data(), sf_count_t(piece));
        if (n <= 0)
            break;
        if (framesLeft_ >= 0)
            framesLeft_ -= n;
        // Floating-point recordings may go past full scale: clipped.
        for (sf_count_t i = 0; i < n; ++i)
            for (int c = 0; c < channels_; ++c) {
                const float x = samples_[size_t(i) * size_t(fileChannels_) + size_t(c)] * 32768.0f;
                out[(given + size_t(i)) * size_t(channels_) + size_t(c)] =
                    int16_t(std::lrint(std::fmax(-32768.0f, std::fmin(32767.0f, x))));
            }
        given += size_t(n);
    }
    return given;
}

bool WavSource::Rewind()
{
    framesLeft_ = frames_;
    return lib_.sf_seek(sound_.get(), 0, SEEK_SET) == 0;
}
