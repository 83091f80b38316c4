#pragma once
// The clip player's sound, as the control sees it. The shell gives each
// player one (Shell::CreateClipPlayback), on the program's audio device.

#include <QString>
#include <functional>

class ClipPlayback {
public:
    virtual ~ClipPlayback() = default;

    // Closes (and so silences) the clip that is open, then opens `fileName`,
    // its voice going `speed` times as fast at the same pitch (1 as
    // recorded); raises EMCIDeviceError when it cannot be opened.
    virtual void Open(const QString& fileName, double speed) = 0;
    // Starts the opened clip from its beginning and returns at once; raises
    // EMCIDeviceError when none is open.
    virtual void Play() = 0;
    virtual void Close() = 0;
    // Readies the sound for a first clip soon to come, without waiting.
    virtual void Prepare() {}
    virtual bool IsOpen() const = 0;
    virtual bool Sounding() const = 0;

    // Called when a clip that was sounding has stopped (played to its end,
    // halted for another or closed), like a window message: after the call
    // that caused it has returned.
    std::function<void()> ended;
};
