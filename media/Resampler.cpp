/*
 * Wraps a libsoxr stream that converts interleaved 16-bit samples between two rates, using one
 * thread. Process grows the output vector in steps sized from the rate ratio. It calls soxr until
 * all input is taken, or, when given no frames, until soxr yields nothing more.
 */
#include "media/Resampler.h"

#include "media/DecoderLibraries.h"
#include "base/Exceptions.h"

#include <QCoreApplication>
#include <cmath>

namespace {
// Room for what the filter may still hold, in output frames, beyond the ratio.
constexpr size_t kSlack = 1024;
}  // namespace

void Resampler::Deleter::operator()(soxr* s) const { DecoderLibraries::Loaded().soxr_delete(s); }

Resampler::Resampler(int fromRate, int toRate, int channels)
    : lib_(DecoderLibraries::Loaded()), ratio_(double(toRate) / fromRate), channels_(channels)
{
    soxr_error_t error = nullptr;
    const soxr_io_spec_t io = lib_.soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    const soxr_quality_spec_t quality = lib_.soxr_quality_spec(SOXR_HQ, 0);
    // A single thread keeps soxr's work on the caller's thread.
    const soxr_runtime_spec_t runtime = lib_.soxr_runtime_spec(1);  // on the caller's thread
    // soxr reports a failure either by returning null or through error, so both are checked.
    soxr_.reset(lib_.soxr_create(fromRate, toRate, unsigned(channels), &error, &io, &quality, &runtime));
    if (!soxr_ || error)
        throw EMCIDeviceError(
            QCoreApplication::translate("ClipDecoder", "The sound cannot be converted to the device's rate (%1)")
                .arg(QString::fromLatin1(error ? error : "")));
}

Resampler::~Resampler() = default;

void Resampler::Process(const int16_t* in, size_t frames, std::vector<int16_t>& out)
{
    // From 22050 to 44100 Hz, 1000 frames give a ratio of 2 and a step of 2000 + 1024 = 3024
    // output frames.
    const size_t step = size_t(std::ceil(double(frames) * ratio_)) + kSlack;
    size_t taken = 0;
    for (;;) {
        // Counted in frames; new output is appended after what out already holds.
        const size_t had = out.size() / size_t(channels_);
        out.resize((had + step) * size_t(channels_));
        size_t used = 0;
        size_t done = 0;
        // A null input tells soxr that the input has ended, so it flushes what its filter holds.
        lib_.soxr_process(soxr_.get(), frames ? in + taken * size_t(channels_) : nullptr, frames - taken, &used,
                          out.data() + had * size_t(channels_), step, &done);
        taken += used;
        // Trims the room reserved for the step back to what soxr produced.
        out.resize((had + done) * size_t(channels_));
        // Input is taken whole; draining goes on until nothing more comes.
        if (frames ? taken >= frames && done < step : done == 0)
            return;
    }
}

// Drops the filter's history, so the next input is treated as a fresh start.
void Resampler::Clear() { lib_.soxr_clear(soxr_.get()); }
