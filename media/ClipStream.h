#pragma once

#include "media/ClipDecoder.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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
//
// The file may be on a share that stops answering: then the worker waits in
// a read for good. Nothing waits for it: the worker owns what it decodes
// with, and a stream whose worker does not stop is let go of.
class ClipStream {
public:
    // Seconds of sound decoded ahead of playback at most.
    static constexpr int kAheadSeconds = 5;

    // Raises EMCIDeviceError as ClipDecoder does. At a `speed` other than 1
    // the voice is slower (or faster) at the same pitch.
    ClipStream(const QString& fileName, int rate, int channels, DecodePace pace = {}, double speed = 1);
    // The same, on a thread of its own: a file that does not answer in time
    // raises EMCIDeviceError saying so.
    static std::unique_ptr<ClipStream> Open(const QString& fileName, int rate, int channels, DecodePace pace,
                                            double speed);
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // Audio thread: fills `out` with the next samples, with silence where
    // the decoder has fallen behind (then the clip waits until the ring is
    // full again, so a slow decoder makes one gap, not many); false once the
    // whole clip has been given.
    bool Read(unsigned char* out, int length);
    // While the mixer is not reading: back to the clip's beginning. A clip
    // whose start is still in the ring is not decoded again. Raises
    // EMCIDeviceError when its file has stopped answering.
    void Rewind();

private:
    struct Decoding;
    void StartWorker();
    // True when the worker has ended within `limit`; false when it is still
    // in a read and has been let go of.
    bool StopWorker(std::chrono::milliseconds limit);

    std::shared_ptr<Decoding> decoding_;  // shared with the worker
    bool refilling_ = false;              // audio thread only: waiting after a shortfall
    bool started_ = false;                // audio thread only: something has been read
    bool lost_ = false;                   // its file stopped answering: it cannot start again
    std::atomic<bool> reading_{false};    // the audio thread is in Read
    std::thread worker_;
};
