#pragma once

#include <cstddef>

class DecoderLibraries;
struct sonicStreamStruct;

// Speech at another speed and the same pitch (libsonic, made for speech):
// interleaved 16-bit samples in, the same voice at `speed` times its rate
// out. Works on the decoding thread; it allocates as it goes.
class SpeechRate {
public:
    SpeechRate(int rate, int channels, double speed);
    ~SpeechRate();
    SpeechRate(const SpeechRate&) = delete;
    SpeechRate& operator=(const SpeechRate&) = delete;

    // Whole frames of input.
    void Write(const unsigned char* bytes, size_t size);
    // No more input: what is held back comes out too.
    void Finish();
    // Up to `bytes` of output, whole frames; what it gave.
    size_t Read(unsigned char* out, size_t bytes);
    // Output ready to be read, in bytes.
    size_t Available() const;

private:
    const DecoderLibraries& lib_;
    sonicStreamStruct* stream_;
    int frameBytes_;
    bool finished_ = false;
};
