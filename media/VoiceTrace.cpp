/*
 * Turns mono 16-bit samples into a loudness and pitch trace, one entry per hop. TraceClip decodes
 * a whole clip into one sample vector and hands it to TraceVoice. TraceVoice cuts it into hops of
 * kHopSeconds, takes each hop's root mean square and asks PitchTracker for its pitch. PitchTracker
 * loads aubio through QLibrary; if any step fails it is not ready, and every pitch is 0 with
 * pitchKnown false.
 */
#include "media/VoiceTrace.h"

#include "media/ClipDecoder.h"

#include <aubio/aubio.h>

#include <QLibrary>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {
// Found pitches below this certainty, or outside a child's or an adult's
// speaking range, are not drawn.
constexpr float kConfidence = 0.6f;
constexpr float kLowest = 60;
constexpr float kHighest = 1000;
// The span aubio analyses, in samples; each call moves on by one hop, so windows overlap.
constexpr unsigned kWindow = 2048;

// aubio's pitch tracker, resolved from the library at run time.
class PitchTracker {
public:
    PitchTracker(unsigned hop, unsigned rate) : library_(QStringLiteral("aubio"), 5)
    {
        if (!library_.load() || !Resolve(create_, "new_aubio_pitch") || !Resolve(destroy_, "del_aubio_pitch") ||
            !Resolve(setUnit_, "aubio_pitch_set_unit") || !Resolve(setSilence_, "aubio_pitch_set_silence") ||
            !Resolve(track_, "aubio_pitch_do") || !Resolve(confidence_, "aubio_pitch_get_confidence") ||
            !Resolve(newVector_, "new_fvec") || !Resolve(deleteVector_, "del_fvec"))
            return;
        // At 48000 Hz the hop is 480, so one window spans about four hops.
        pitch_ = create_("yinfast", kWindow, hop, rate);
        in_ = newVector_(hop);
        out_ = newVector_(1);
        if (!pitch_ || !in_ || !out_)
            return;
        setUnit_(pitch_, "Hz");
        setSilence_(pitch_, -45);
        ready_ = true;
    }
    ~PitchTracker()
    {
        if (pitch_)
            destroy_(pitch_);
        if (in_)
            deleteVector_(in_);
        if (out_)
            deleteVector_(out_);
    }
    // A copy would free the same aubio objects twice.
    PitchTracker(const PitchTracker&) = delete;
    PitchTracker& operator=(const PitchTracker&) = delete;

    bool Ready() const { return ready_; }
    // The pitch of the next hop of samples, or 0.
    float Next(const int16_t* samples)
    {
        // Scales int16 to about -1..1, so 32767 gives 0.99997. It reads exactly the hop length set
        // at construction, so samples must hold that many.
        for (uint_t i = 0; i < in_->length; ++i)
            in_->data[i] = samples[i] / 32768.0f;
        track_(pitch_, in_, out_);
        const float hz = out_->data[0];
        // A pitch of 220 Hz at confidence 0.8 is kept. The same pitch at 0.5 gives 0, and so does
        // 1200 Hz at any confidence.
        return confidence_(pitch_) >= kConfidence && hz >= kLowest && hz <= kHighest ? hz : 0;
    }

private:
    template <typename Function>
    bool Resolve(Function& function, const char* name)
    {
        // The address is cast to the header's own function type, so calls use the prototype
        // aubio.h declares.
        function = reinterpret_cast<Function>(library_.resolve(name));
        return function != nullptr;
    }

    QLibrary library_;
    decltype(&new_aubio_pitch) create_ = nullptr;
    decltype(&del_aubio_pitch) destroy_ = nullptr;
    decltype(&aubio_pitch_set_unit) setUnit_ = nullptr;
    decltype(&aubio_pitch_set_silence) setSilence_ = nullptr;
    decltype(&aubio_pitch_do) track_ = nullptr;
    decltype(&aubio_pitch_get_confidence) confidence_ = nullptr;
    decltype(&new_fvec) newVector_ = nullptr;
    decltype(&del_fvec) deleteVector_ = nullptr;
    aubio_pitch_t* pitch_ = nullptr;
    fvec_t* in_ = nullptr;
    fvec_t* out_ = nullptr;
    bool ready_ = false;
};
}  // namespace

VoiceTrace TraceVoice(const std::vector<int16_t>& mono, int rate)
{
    VoiceTrace trace;
    // At 48000 Hz the hop is 480 samples. Rates below 50 round it to 0, which gives an empty
    // trace.
    const auto hop = size_t(std::lround(rate * VoiceTrace::kHopSeconds));
    if (hop == 0)
        return trace;
    PitchTracker tracker{unsigned(hop), unsigned(rate)};
    trace.pitchKnown = tracker.Ready();
    // Only whole hops count: 48100 samples at a hop of 480 give 100 entries, and the last 100
    // samples go unused.
    for (size_t at = 0; at + hop <= mono.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + hop; ++i)
            sum += double(mono[i]) * mono[i];
        // A constant ±32767 gives about 1.0, and silence gives 0.
        trace.level.push_back(float(std::sqrt(sum / double(hop)) / 32768.0));
        trace.pitch.push_back(trace.pitchKnown ? tracker.Next(mono.data() + at) : 0.0f);
    }
    return trace;
}

VoiceTrace TraceClip(const QString& fileName, int rate)
{
    ClipDecoder decoder(fileName, rate, 1);
    // Decoded bytes become samples two at a time, in native byte order; an odd last byte is
    // dropped.
    std::vector<int16_t> mono(decoder.Start().size() / 2);
    std::memcpy(mono.data(), decoder.Start().data(), mono.size() * 2);
    std::vector<unsigned char> piece(64 * 1024);
    while (!decoder.Ended()) {
        const size_t got = decoder.Decode(piece.data(), piece.size()) / 2;
        const size_t at = mono.size();
        mono.resize(at + got);
        std::memcpy(mono.data() + at, piece.data(), got * 2);
    }
    return TraceVoice(mono, rate);
}
