/*
 * Loads the SDL_mixer library at run time and looks up, by name, each function pointer the class
 * exposes. SDL's own functions are found through the same library handle. A missing library or any
 * missing symbol throws EMCIDeviceError with the loader's error text, so a constructed
 * MixerLibrary has every pointer set.
 */
#include "media/MixerLibrary.h"

#include "base/Exceptions.h"

#include <QCoreApplication>

namespace {
// Puts the reason into a translated message; it never returns, so callers need no path after it.
[[noreturn]] void NoDevice(const QString& why)
{
    throw EMCIDeviceError(QCoreApplication::translate("AudioDevice", "No audio device is available (%1)").arg(why));
}
}  // namespace

// The version number 0 makes QLibrary look for the file with the .so.0 suffix on Unix.
MixerLibrary::MixerLibrary() : library_(QStringLiteral("SDL2_mixer-2.0"), 0)
{
    if (!library_.load())
        NoDevice(library_.errorString());
    // SDL's own functions are found through SDL_mixer, which depends on it.
    Resolve(SetHint, "SDL_SetHint");
    Resolve(InitSubSystem, "SDL_InitSubSystem");
    Resolve(QuitSubSystem, "SDL_QuitSubSystem");
    Resolve(CurrentAudioDriver, "SDL_GetCurrentAudioDriver");
    Resolve(GetError, "SDL_GetError");
    Resolve(GetVersion, "SDL_GetVersion");
    Resolve(CountDevices, "SDL_GetNumAudioDevices");
    Resolve(OpenAudioDevice, "Mix_OpenAudioDevice");
    Resolve(CloseAudio, "Mix_CloseAudio");
    Resolve(AllocateChannels, "Mix_AllocateChannels");
    Resolve(QuickLoadRaw, "Mix_QuickLoad_RAW");
    Resolve(FreeChunk, "Mix_FreeChunk");
    Resolve(PlayChannelTimed, "Mix_PlayChannelTimed");
    Resolve(HaltChannel, "Mix_HaltChannel");
    Resolve(Playing, "Mix_Playing");
    Resolve(RegisterEffect, "Mix_RegisterEffect");
    Resolve(UnregisterAllEffects, "Mix_UnregisterAllEffects");
    Resolve(OpenSdlDevice, "SDL_OpenAudioDevice");
    Resolve(PauseSdlDevice, "SDL_PauseAudioDevice");
    Resolve(CloseSdlDevice, "SDL_CloseAudioDevice");
    Resolve(DeviceStatus, "SDL_GetAudioDeviceStatus");
    Resolve(EventState, "SDL_EventState");
    Resolve(PeepEvents, "SDL_PeepEvents");
    Resolve(FlushEvent, "SDL_FlushEvent");
}

template <typename Function>
void MixerLibrary::Resolve(Function& function, const char* name)
{
    // The cast trusts the declared pointer type; the symbol's real signature is not checked
    // against it.
    function = reinterpret_cast<Function>(library_.resolve(name));
    // A null result means the symbol was not found, and errorString then says why.
    if (!function)
        NoDevice(library_.errorString());
}
