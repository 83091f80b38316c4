#include "media/WholeBlockWave.h"

#include "media/ClipFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// The ADPCM codings whose last block libsndfile does not decode as far as it goes.
constexpr int kImaAdpcm = 0x11;
constexpr int kMsAdpcm = 0x02;
}  // namespace

WholeBlockWave::WholeBlockWave(ClipFile& file, const WaveData& data) : file_(file)
{
    const bool adpcm = data.coding == kImaAdpcm || data.coding == kMsAdpcm;
    if (!adpcm || data.blockAlign <= 0 || data.present <= 0 || data.present % data.blockAlign == 0)
        return;
    sizeField_ = data.offset - 4;
    dataEnd_ = data.offset + data.present;
    zeros_ = data.blockAlign - data.present % data.blockAlign;
}

int64_t WholeBlockWave::Size() const { return zeros_ ? dataEnd_ + zeros_ : file_.Size(); }

int64_t WholeBlockWave::Seek(int64_t offset, int whence)
{
    if (!zeros_)
        return file_.Seek(offset, whence);
    const int64_t base = whence == SEEK_CUR ? position_ : whence == SEEK_END ? Size() : 0;
    const int64_t target = base + offset;
    if (target < 0 || target > Size())
        return -1;
    position_ = target;
    return position_;
}

int64_t WholeBlockWave::Read(void* out, int64_t bytes)
{
    if (!zeros_)
        return file_.Read(out, bytes);
    auto* to = static_cast<unsigned char*>(out);
    bytes = std::min(bytes, Size() - position_);
    int64_t given = 0;
    if (position_ < dataEnd_) {
        // The file's own bytes; a file changed meanwhile gives fewer, and
        // nothing is added after them.
        const int64_t wanted = std::min(bytes, dataEnd_ - position_);
        if (file_.Seek(position_, SEEK_SET) < 0)
            return 0;
        given = std::max<int64_t>(file_.Read(to, wanted), 0);
        // The data chunk's size, as its bytes and the zeros make it.
        const auto size = uint32_t(dataEnd_ + zeros_ - (sizeField_ + 4));
        const unsigned char field[4] = {uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16), uint8_t(size >> 24)};
        for (int64_t i = std::max(position_, sizeField_); i < std::min(position_ + given, sizeField_ + 4); ++i)
            to[i - position_] = field[i - sizeField_];
        if (given < wanted) {
            position_ += given;
            return given;
        }
    }
    const int64_t zeros = bytes - given;
    std::memset(to + given, 0, size_t(zeros));
    position_ += bytes;
    return bytes;
}

int64_t WholeBlockWave::Tell() const { return zeros_ ? position_ : file_.Tell(); }
