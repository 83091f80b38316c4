#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <vector>

class AudioDevice;
struct Mix_Chunk;

// Plays sound held in memory (a pupil's recording) on a mixer channel of
// its own, and says when it has ended.
class RecordingPlayer : public QObject {
    Q_OBJECT
public:
    explicit RecordingPlayer(AudioDevice& audio);
    ~RecordingPlayer() override;

    // Mono samples at the device's rate; what played before stops.
    void Play(const std::vector<int16_t>& mono);
    void Stop();
    bool Playing() const { return chunk_ != nullptr; }

signals:
    void Ended();

private:
    void Check();

    AudioDevice& audio_;
    int channel_ = -1;
    std::vector<int16_t> frames_;  // as the device takes them; the chunk points into it
    Mix_Chunk* chunk_ = nullptr;
    QTimer watch_;  // the end is looked for every period or so
};
