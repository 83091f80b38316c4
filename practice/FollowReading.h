#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

class AudioDevice;
class RecordingPlayer;
class TForm;
class TMediaPlayer;
class VoiceComparison;
class VoiceRecorder;

// 跟读: the clip plays; then the default microphone listens for the clip's
// length and a second more while the window says so; then the clip and
// the pupil's recording play one after the other, and both voices are
// drawn one above the other. The recording is kept in memory only, and a
// new 跟读 replaces it. No microphone, a refused one, or a recording that
// stays silent gives one message, and nothing else happens.
class FollowReading : public QObject {
    Q_OBJECT
public:
    FollowReading(TForm& screen, TMediaPlayer& player, AudioDevice& audio);
    ~FollowReading() override;

    // Starts with `clip`, the spot being outlined by the caller; the window
    // opens beside `page` (global coordinates).
    void Begin(const QString& clip, const QRect& page);
    // Stops listening and playing; the window stays.
    void Stop();
    // Stops, and closes the window.
    void Close();
    bool Running() const { return stage_ != Stage::Idle; }
    bool WindowShown() const;

signals:
    // F8 in the window: the caller starts again with the same spot.
    void Again();
    // The window was closed.
    void Closed();
    // What the window now says the pupil is to do.
    void Says(const QString& words);

private:
    enum class Stage { Idle, Model, Speaking, ReplayModel, ReplayPupil };

    // Plays the clip; false when it failed (the error box has been shown).
    bool PlayModel(Stage stage);
    void ClipEnded();
    void CheckListening();
    void Heard(std::vector<int16_t> recording);
    void Fail(const QString& message);
    VoiceComparison& Window();

    TForm& screen_;
    TMediaPlayer& player_;
    AudioDevice& audio_;
    std::unique_ptr<VoiceRecorder> recorder_;
    std::unique_ptr<RecordingPlayer> replay_;
    QPointer<VoiceComparison> window_;
    Stage stage_ = Stage::Idle;
    QString clip_;
    QRect page_;
    QElapsedTimer clock_;   // the model's length, then the time listened
    double listenFor_ = 0;  // seconds
    QTimer listening_;
    std::vector<int16_t> recording_;  // the last one only
};
