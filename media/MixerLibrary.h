#pragma once
// The functions of SDL_mixer (and of SDL under it) that clips use, loaded
// with the audio device when a clip first needs it. SDL_mixer brings many
// libraries (its decoders, sound servers, display back ends), which a
// start that only shows pictures has no use for.

#include <SDL.h>
#include <SDL_mixer.h>

#include <QLibrary>

class MixerLibrary {
public:
    // Loads the library; raises EMCIDeviceError when it or one of its
    // functions is missing.
    MixerLibrary();

    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_GetCurrentAudioDriver) CurrentAudioDriver = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_GetVersion) GetVersion = nullptr;
    decltype(&SDL_GetNumAudioDevices) CountDevices = nullptr;
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;
    // SDL's own devices, for the microphone.
    decltype(&SDL_OpenAudioDevice) OpenSdlDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseSdlDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseSdlDevice = nullptr;
    decltype(&SDL_GetAudioDeviceStatus) DeviceStatus = nullptr;
    // SDL's events, which say when a device goes away.
    decltype(&SDL_EventState) EventState = nullptr;
    decltype(&SDL_PeepEvents) PeepEvents = nullptr;
    decltype(&SDL_FlushEvent) FlushEvent = nullptr;

private:
    template <typename Function>
    void Resolve(Function& function, const char* name);

    QLibrary library_;  // stays loaded: the audio thread may run until exit
};
