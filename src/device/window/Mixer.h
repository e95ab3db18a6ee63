#pragma once
// The SDL_mixer functions the window's audio uses, loaded when the audio opens rather than
// with the window's module: the mixer and the codec and synthesizer libraries it links
// (some twenty of them) take several milliseconds to load and bind, which the first frame
// need not wait for. Call them as mix::PlayChannel(...); the types and constants come from
// the mixer's own header.
#include <SDL_mixer.h>

#include <string>

namespace device::mix {

#define DROPSHAFT_MIX_FUNCTIONS(X) \
    X(AllocateChannels)            \
    X(CloseAudio)                  \
    X(FreeChunk)                   \
    X(FreeMusic)                   \
    X(HaltChannel)                 \
    X(HaltMusic)                   \
    X(LoadMUS)                     \
    X(LoadWAV)                     \
    X(OpenAudio)                   \
    X(Pause)                       \
    X(PauseMusic)                  \
    X(PlayChannel)                 \
    X(PlayMusic)                   \
    X(Playing)                     \
    X(Resume)                      \
    X(ResumeMusic)                 \
    X(Volume)                      \
    X(VolumeMusic)

#define DROPSHAFT_MIX_DECLARE(name) extern decltype(&::Mix_##name) name;
DROPSHAFT_MIX_FUNCTIONS(DROPSHAFT_MIX_DECLARE)
#undef DROPSHAFT_MIX_DECLARE

// Loads the mixer library and every function once; false with *error when it or one of
// them is missing (the game then plays silently).
bool load(std::string* error);

}  // namespace device::mix
