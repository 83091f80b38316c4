#pragma once

#include "media/ClipFormat.h"

#include <cstdint>

class ClipFile;

// A WAVE file as libsndfile is given it. Where the coded sound's last block
// ends part way (its writer stopped inside it, or the file was cut short),
// the data chunk is made whole with zero bytes and its size says so: an
// ADPCM decoder that would drop that block, or fill it with what it read
// before, then decodes it from the bytes there are. How many of its samples
// are real is for the caller to say. Any other file is given as it is.
class WholeBlockWave {
public:
    WholeBlockWave(ClipFile& file, const WaveData& data);

    int64_t Size() const;
    int64_t Seek(int64_t offset, int whence);
    int64_t Read(void* out, int64_t bytes);
    int64_t Tell() const;

private:
    ClipFile& file_;
    int64_t sizeField_ = 0;  // where the data chunk's size lies in the file
    int64_t dataEnd_ = 0;    // the end of the bytes the file holds
    int64_t zeros_ = 0;      // bytes added after them; 0: the file as it is
    int64_t position_ = 0;
};
