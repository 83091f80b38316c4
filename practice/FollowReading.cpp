#include "practice/FollowReading.h"

#include "base/AnswerTime.h"
#include "base/Exceptions.h"
#include "media/AudioDevice.h"
#include "ui/MediaPlayer.h"
#include "media/RecordingPlayer.h"
#include "media/VoiceRecorder.h"
#include "media/VoiceTrace.h"
#include "practice/VoiceComparison.h"
#include "ui/Form.h"
#include "ui/Shell.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {
constexpr double kMoreSeconds = 1;   // listened for beyond the clip's length
constexpr double kStalledAfter = 2;  // a microphone that gives nothing for this long is done
constexpr int kListenCheckMs = 20;
// Quieter than this everywhere (about -46 dB of full scale), nothing was said.
constexpr float kSilentLevel = 0.005f;
}  // namespace

FollowReading::FollowReading(TForm& screen, TMediaPlayer& player, AudioDevice& audio)
    : screen_(screen),
      player_(player),
      audio_(audio),
      recorder_(std::make_unique<VoiceRecorder>(audio)),
      replay_(std::make_unique<RecordingPlayer>(audio))
{
    listening_.setInterval(kListenCheckMs);
    connect(&listening_, &QTimer::timeout, this, &FollowReading::CheckListening);
    connect(&player_, &TMediaPlayer::Notify, this, &FollowReading::ClipEnded);
    connect(replay_.get(), &RecordingPlayer::Ended, this, [this] {
        if (stage_ != Stage::ReplayPupil)
            return;
        stage_ = Stage::Idle;
        Window().Show(VoiceComparison::Stage::Done);
    });
}

FollowReading::~FollowReading()
{
    Stop();
    delete window_;
}

VoiceComparison& FollowReading::Window()
{
    if (!window_) {
        window_ = new VoiceComparison(&screen_);
        connect(window_, &VoiceComparison::Closed, this, [this] {
            Stop();
            emit Closed();
        });
        connect(window_, &VoiceComparison::Again, this, &FollowReading::Again);
        connect(window_, &VoiceComparison::StageShown, this, &FollowReading::Says);
    }
    return *window_;
}

bool FollowReading::WindowShown() const { return window_ && window_->isVisible(); }

void FollowReading::Begin(const QString& clip, const QRect& page)
{
    page_ = page;
    Stop();
    recording_.clear();  // a new 跟读 replaces the last recording
    // The microphone is asked for first: without one nothing else happens.
    try {
        recorder_->Open();
    } catch (const EMCIDeviceError& e) {
        Fail(e.Message());
        return;
    }
    clip_ = clip;
    if (!PlayModel(Stage::Model))
        return;
    clock_.start();
    Window().Show(VoiceComparison::Stage::Listen, page_);
}

bool FollowReading::PlayModel(Stage stage)
{
    try {
        player_.FileName = clip_;
        player_.Open();
        player_.Play();
        stage_ = stage;
        return true;
    } catch (...) {
        Close();
        Shell::Current().HandleException(std::current_exception());
        return false;
    }
}

void FollowReading::ClipEnded()
{
    if (player_.Sounding())
        return;  // the end of a clip halted for the one now sounding
    switch (stage_) {
    case Stage::Model:
        stage_ = Stage::Speaking;
        listenFor_ = clock_.elapsed() / 1000.0 + kMoreSeconds;
        // The microphone has run since the clip began: listening starts
        // with what it gives next, however late its server started it.
        recorder_->Listen(listenFor_);
        Window().Show(VoiceComparison::Stage::Speak);
        clock_.start();
        listening_.start();
        return;
    case Stage::ReplayModel:
        stage_ = Stage::ReplayPupil;
        replay_->Play(recording_);
        return;
    default: return;
    }
}

void FollowReading::CheckListening()
{
    if (stage_ != Stage::Speaking) {
        listening_.stop();
        return;
    }
    if (recorder_->Lost()) {
        listening_.stop();
        Fail(
            tr("The microphone stopped working while listening. Check that it is connected and switched on, "
               "and try again."));
        return;
    }
    // A microphone that gives nothing (suspended, stalled) ends listening
    // at the time limit, as one that is silent.
    if (!recorder_->Full() && clock_.elapsed() < (listenFor_ + kStalledAfter) * 1000)
        return;
    listening_.stop();
    Heard(recorder_->Finish());
}

void FollowReading::Heard(std::vector<int16_t> recording)
{
    const VoiceTrace pupil = TraceVoice(recording, audio_.Rate());
    const bool silent = std::all_of(pupil.level.begin(), pupil.level.end(), [](float l) { return l < kSilentLevel; });
    if (silent) {
        Fail(
            tr("Nothing was heard from the microphone. Check that it is connected, switched on and not muted, "
               "and try again."));
        return;
    }
    recording_ = std::move(recording);
    VoiceTrace model;
    try {
        if (auto traced = WithinAnswerTime([clip = clip_, rate = audio_.Rate()] { return TraceClip(clip, rate); }))
            model = std::move(*traced);
    } catch (const std::exception&) {
        // Played a moment ago; without its picture the comparison still plays.
    }
    Window().ShowVoices(model, pupil);
    Window().Show(VoiceComparison::Stage::Compare);
    PlayModel(Stage::ReplayModel);
}

void FollowReading::Fail(const QString& message)
{
    Close();
    Shell::Current().HandleException(std::make_exception_ptr(EMCIDeviceError(message)));
}

void FollowReading::Stop()
{
    const bool running = stage_ != Stage::Idle;
    stage_ = Stage::Idle;
    listening_.stop();
    recorder_->Cancel();
    replay_->Stop();
    if (running)
        player_.Close();
}

void FollowReading::Close()
{
    Stop();
    if (window_ && window_->isVisible()) {
        window_->hide();
        emit Closed();
    }
}
