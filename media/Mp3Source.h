#pragma once

#include "media/ClipSource.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ClipFile;
class DecoderLibraries;
struct mpg123_handle_struct;

// MPEG audio (Layer I, II or III, MPEG 1, 2 or 2.5) decoded by libmpg123
// from the part of the file that holds the frames. The stream keeps the
// format of its first frames: where its rate, channel count or layer
// changes, the stream is damaged and ends there.
class Mp3Source : public ClipSource {
public:
    // Decodes the first frame's header; raises EMCIDeviceError when no
    // frame can be decoded.
    explicit Mp3Source(ClipFile& file);
    ~Mp3Source() override;

    size_t Read(int16_t* out, size_t frames) override;
    bool Rewind() override;

private:
    struct HandleDeleter {
        void operator()(mpg123_handle_struct* h) const;
    };
    const DecoderLibraries& lib_;
    ClipFile& file_;
    std::unique_ptr<mpg123_handle_struct, HandleDeleter> handle_;
    bool ended_ = false;
};
