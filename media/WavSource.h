#pragma once

#include "media/ClipFormat.h"
#include "media/ClipSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ClipFile;
class DecoderLibraries;
class WholeBlockWave;
struct sf_private_tag;

// A WAVE recording decoded by libsndfile: PCM of 8 to 32 bits, floating
// point, IMA or Microsoft ADPCM, A-law and u-law, GSM 6.10, at any rate
// from 1 to 384 kHz. Of a recording with more than two channels, the first
// two are played.
class WavSource : public ClipSource {
public:
    // Raises EMCIDeviceError when libsndfile cannot decode the file or its
    // rate is none a recording has.
    explicit WavSource(ClipFile& file);
    ~WavSource() override;

    size_t Read(int16_t* out, size_t frames) override;
    bool Rewind() override;

private:
    struct FileCloser {
        void operator()(sf_private_tag* f) const;
    };
    const DecoderLibraries& lib_;
    const WaveData data_;
    std::unique_ptr<WholeBlockWave> file_;  // what libsndfile reads
    std::unique_ptr<sf_private_tag, FileCloser> sound_;
    int fileChannels_ = 0;
    int64_t frames_ = -1;  // the recording's frames where libsndfile's count is not to be trusted, else -1
    int64_t framesLeft_ = -1;
    std::vector<float> samples_;  // one piece as decoded, before conversion
};
