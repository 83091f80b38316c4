#include "media/ClipStream.h"

#include "base/AnswerTime.h"
#include "base/Exceptions.h"
#include "media/SampleRing.h"
#include "media/SpeechRate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {
// Decoded per step of the worker: about 90 ms of sound, well under a
// millisecond of work, so a stop request is seen at once.
constexpr size_t kStep = 16 * 1024;
constexpr auto kFullWait = std::chrono::milliseconds(10);
// A worker not stopped by then is in a read that does not come back: let
// go of when the stream ends; when it is to start again, it has the time a
// file has to answer.
constexpr auto kEndWait = std::chrono::milliseconds(250);

[[noreturn]] void NotAnswering(const QString& fileName)
{
    throw EMCIDeviceError(QCoreApplication::translate("ClipDecoder",
                                                      "The clip file %1 does not answer: the disk or "
                                                      "network share it is on has stopped responding")
                              .arg(QFileInfo(fileName).fileName()));
}
}  // namespace

// What the worker decodes with; it outlives the stream while the worker
// is still in a read.
struct ClipStream::Decoding {
    Decoding(const QString& fileName, int rate, int channels, DecodePace pace, double speed);

    // The clip's next sound, at its speed; the decoder's thread only.
    size_t Next(unsigned char* out, size_t bytes);
    bool SourceEnded() const;
    // From the beginning: the rate changer fed anew, the first step in the ring.
    void Restart();
    void Produce();

    const QString fileName;
    ClipDecoder decoder;
    const int rate;
    const int channels;
    const double speed;
    std::unique_ptr<SpeechRate> slower;  // none at speed 1
    std::vector<unsigned char> piece;    // decoded, before the rate changer
    SampleRing ring;
    const DecodePace pace;
    const int bytesPerSecond;
    std::atomic<bool> decoded{false};  // the decoder has reached the clip's end
    std::mutex writing;                // the worker's writes against Rewind; never the audio thread's
    std::mutex sleeping;
    std::condition_variable wake;
    std::condition_variable ended;
    bool stop = false;     // under sleeping
    bool running = false;  // under sleeping: the worker has not returned
};

ClipStream::Decoding::Decoding(const QString& fileName, int rate, int channels, DecodePace pace, double speed)
    : fileName(fileName),
      decoder(fileName, rate, channels),
      rate(rate),
      channels(channels),
      speed(speed),
      ring(size_t(kAheadSeconds) * size_t(rate) * size_t(channels) * 2),
      pace(pace),
      bytesPerSecond(rate * channels * 2)
{
    const auto& start = decoder.Start();
    if (speed == 1) {
        ring.Write(start.data(), start.size());
        return;
    }
    slower = std::make_unique<SpeechRate>(rate, channels, speed);
    piece.resize(kStep);
    slower->Write(start.data(), start.size());
    if (decoder.Ended())
        slower->Finish();
    std::vector<unsigned char> first(std::min(ring.Free(), slower->Available()));
    ring.Write(first.data(), slower->Read(first.data(), first.size()));
}

size_t ClipStream::Decoding::Next(unsigned char* out, size_t bytes)
{
    if (!slower)
        return decoder.Decode(out, bytes);
    while (slower->Available() < bytes && !decoder.Ended()) {
        slower->Write(piece.data(), decoder.Decode(piece.data(), piece.size()));
        if (decoder.Ended())
            slower->Finish();
    }
    return slower->Read(out, bytes);
}

bool ClipStream::Decoding::SourceEnded() const { return decoder.Ended() && (!slower || slower->Available() == 0); }

void ClipStream::Decoding::Restart()
{
    {
        const std::lock_guard<std::mutex> lock(sleeping);
        Q_ASSERT_X(!running, "ClipStream", "the decoder is rewound only while its worker is stopped");
    }
    decoder.Rewind();
    ring.Reset();
    if (slower)
        slower = std::make_unique<SpeechRate>(rate, channels, speed);
    std::vector<unsigned char> start(kStep);
    ring.Write(start.data(), Next(start.data(), kStep));
}

void ClipStream::Decoding::Produce()
{
    struct Ending {
        Decoding& d;
        ~Ending()
        {
            const std::lock_guard<std::mutex> lock(d.sleeping);
            d.running = false;
            d.ended.notify_all();
        }
    } ending{*this};

    std::vector<unsigned char> step(kStep);
    const auto stepTime = std::chrono::duration<double>(double(kStep) / bytesPerSecond);
    for (;;) {
        std::unique_lock<std::mutex> sleep(sleeping);
        if (stop)
            return;
        if (ring.Free() < kStep) {
            wake.wait_for(sleep, kFullWait);
            continue;
        }
        sleep.unlock();

        const auto begun = std::chrono::steady_clock::now();
        const size_t n = Next(step.data(), kStep);
        {
            const std::lock_guard<std::mutex> lock(writing);
            ring.Write(step.data(), n);
        }
        if (SourceEnded()) {
            decoded = true;
            return;
        }
        if (pace.speed > 0) {
            sleep.lock();
            wake.wait_until(
                sleep, begun + std::chrono::duration_cast<std::chrono::steady_clock::duration>(stepTime / pace.speed));
        }
    }
}

ClipStream::ClipStream(const QString& fileName, int rate, int channels, DecodePace pace, double speed)
    : decoding_(std::make_shared<Decoding>(fileName, rate, channels, pace, speed))
{
    StartWorker();
}

std::unique_ptr<ClipStream> ClipStream::Open(const QString& fileName, int rate, int channels, DecodePace pace,
                                             double speed)
{
    auto opened = WithinAnswerTime([=] { return std::make_unique<ClipStream>(fileName, rate, channels, pace, speed); });
    if (!opened)
        NotAnswering(fileName);
    return std::move(*opened);
}

ClipStream::~ClipStream()
{
    Q_ASSERT_X(!reading_.load(), "ClipStream", "a stream is ended only while the mixer is not reading it");
    StopWorker(kEndWait);
}

void ClipStream::StartWorker()
{
    Decoding& d = *decoding_;
    d.decoded = d.SourceEnded();
    const std::lock_guard<std::mutex> lock(d.sleeping);
    d.stop = false;
    d.running = !d.decoded;
    if (d.running)
        worker_ = std::thread([decoding = decoding_] { decoding->Produce(); });
}

bool ClipStream::StopWorker(std::chrono::milliseconds limit)
{
    if (!worker_.joinable())
        return true;
    Decoding& d = *decoding_;
    std::unique_lock<std::mutex> lock(d.sleeping);
    d.stop = true;
    d.wake.notify_all();
    const bool ended = d.ended.wait_for(lock, limit, [&d] { return !d.running; });
    lock.unlock();
    if (ended)
        worker_.join();
    else
        worker_.detach();  // it holds its own share of the decoding
    return ended;
}

bool ClipStream::Read(unsigned char* out, int length)
{
    // Said for the checks in Rewind and the destructor; a flag, so the
    // audio thread neither locks nor waits.
    reading_.store(true, std::memory_order_relaxed);
    struct Done {
        std::atomic<bool>& reading;
        ~Done() { reading.store(false, std::memory_order_release); }
    } done{reading_};
    Decoding& d = *decoding_;
    const auto wanted = size_t(length);
    const bool decoded = d.decoded.load();
    if (refilling_) {
        if (!decoded && d.ring.Free() >= kStep) {
            std::memset(out, 0, wanted);
            return true;
        }
        refilling_ = false;
    }
    const size_t n = d.ring.Read(out, wanted);
    std::memset(out + n, 0, wanted - n);
    started_ = started_ || n > 0;
    if (n < wanted) {
        if (decoded && d.ring.Available() == 0)
            return false;
        refilling_ = true;
    }
    return true;
}

void ClipStream::Rewind()
{
    Q_ASSERT_X(!reading_.load(std::memory_order_acquire), "ClipStream",
               "a stream is rewound only while the mixer is not reading it");
    refilling_ = false;
    if (!started_)
        return;  // nothing has been played yet
    started_ = false;
    {
        const std::lock_guard<std::mutex> lock(decoding_->writing);
        if (decoding_->ring.RewindToStart())
            return;
    }
    // The start has been overwritten: decode the clip again from its
    // beginning, which reads the file again.
    const bool restarted = !lost_ && StopWorker(kFileAnswerTime) && WithinAnswerTime([decoding = decoding_] {
                                                                        decoding->Restart();
                                                                        return true;
                                                                    }).has_value();
    if (!restarted) {
        lost_ = true;
        NotAnswering(decoding_->fileName);
    }
    StartWorker();
}
