#pragma once

#include "media/ClipFile.h"
#include "media/ClipSource.h"
#include "media/Resampler.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Decodes a clip file into interleaved signed 16-bit samples at the audio
// device's rate and channel count, a piece at a time, reading the file as it
// goes (a clip of any length takes no more memory than a short one). The
// decoder is chosen by the file's content: MPEG audio, bare or in a RIFF
// file, or a WAVE recording. A clip at the device's rate is passed on
// sample for sample; any other is resampled.
// Opening decodes the clip's first frames, so a missing, unreadable, empty
// or unplayable file raises EMCIDeviceError there, with a readable text.
class ClipDecoder {
public:
    ClipDecoder(const QString& fileName, int rate, int channels);
    // The same for a file already open, which the decoder takes over;
    // `fileName` only names it in messages.
    ClipDecoder(int fd, const QString& fileName, int rate, int channels);
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // What opening decoded: the clip's first frames.
    const std::vector<unsigned char>& Start() const { return start_; }
    // Decodes up to `bytes` more into `out` and returns how many it gave; a
    // damaged frame later in a clip ends the clip there.
    size_t Decode(unsigned char* out, size_t bytes);
    bool Ended() const { return ended_; }
    // Back to the clip's beginning; the next Decode gives its first samples.
    void Rewind();

private:
    void Open(int rate, int channels);
    // Decodes and converts the next piece into `ready_`; false at the end.
    bool Refill();

    ClipFile file_;
    std::unique_ptr<ClipSource> source_;
    std::unique_ptr<Resampler> resampler_;  // none when the rates agree
    int channels_ = 0;                      // the device's
    std::vector<int16_t> decoded_;          // one piece at the clip's rate
    std::vector<int16_t> resampled_;        // the same at the device's rate
    std::vector<unsigned char> ready_;      // in the device's format, not yet given
    size_t readyAt_ = 0;
    bool drained_ = false;  // the clip and the filter have given everything
    std::vector<unsigned char> start_;
    bool ended_ = false;
};
