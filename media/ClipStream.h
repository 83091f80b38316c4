#pragma once

#include "media/ClipDecoder.h"
#include "media/SpeechRate.h"
#include "media/SampleRing.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>
#include <vector>

// How fast a clip's worker may decode, in multiples of real time; 0 for as
// fast as it can (a seam for tests of a decoder slower than playback).
struct DecodePace {
    double speed = 0;
};

// An opened clip as the mixer plays it. Its first frames are decoded at
// once, so a click sounds at the device's next period; a worker thread
// decodes the rest a few seconds ahead of playback into a ring of fixed
// size, so a clip of any length takes the same memory. The audio thread
// reads the ring without a lock and without allocating.
class ClipStream {
public:
    // Seconds of sound decoded ahead of playback at most.
    static constexpr int kAheadSeconds = 5;

    // Raises EMCIDeviceError as ClipDecoder does. At a `speed` other than 1
    // the voice is slower (or faster) at the same pitch.
    ClipStream(const QString& fileName, int rate, int channels, DecodePace pace = {}, double speed = 1);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // Audio thread: fills `out` with the next samples, with silence where
    // the decoder has fallen behind (then the clip waits until the ring is
    // full again, so a slow decoder makes one gap, not many); false once the
    // whole clip has been given.
    bool Read(unsigned char* out, int length);
    // While the mixer is not reading: back to the clip's beginning. A clip
    // whose start is still in the ring is not decoded again.
    void Rewind();

private:
    void StartWorker();
    void StopWorker();
    void Produce();
    // The clip's next sound, at its speed; the decoder's thread only.
    size_t Next(unsigned char* out, size_t bytes);
    bool SourceEnded() const;
    // The rate changer a speed other than 1 needs, fed the clip's first frames.
    void StartSpeechRate();

    ClipDecoder decoder_;
    const int rate_;
    const int channels_;
    const double speed_;
    std::unique_ptr<SpeechRate> slower_;       // none at speed 1
    std::vector<unsigned char> piece_;         // decoded, before the rate changer
    SampleRing ring_;
    const DecodePace pace_;
    const int bytesPerSecond_;
    std::atomic<bool> decoded_{false};  // the decoder has reached the clip's end
    bool refilling_ = false;            // audio thread only: waiting after a shortfall
    bool started_ = false;              // audio thread only: something has been read
    std::mutex writing_;  // the worker's writes against Rewind; never the audio thread's
    std::mutex sleeping_;
    std::condition_variable wake_;
    bool stop_ = false;  // under sleeping_
    std::thread worker_;
};
