/*
 * Binds the mixer at run time: load opens the library and fills one pointer for each name in the
 * header's list, and the pointers may be called only once it has succeeded.
 */
#include "device/window/Mixer.h"

#include <SDL.h>

namespace device::mix {

#define DROPSHAFT_MIX_DEFINE(name) decltype(&::Mix_##name) name = nullptr;
DROPSHAFT_MIX_FUNCTIONS(DROPSHAFT_MIX_DEFINE)
#undef DROPSHAFT_MIX_DEFINE

bool load(std::string* error) {
    // Set only after every function has been found, so a failed load is tried again in full on the
    // next call.
    static void* library = nullptr;
    if (library) return true;
    void* opened = SDL_LoadObject(DROPSHAFT_MIXER_LIBRARY);
    if (!opened) {
        *error = SDL_GetError();
        return false;
    }
#define DROPSHAFT_MIX_LOAD(name)                                                                \
    name = reinterpret_cast<decltype(&::Mix_##name)>(SDL_LoadFunction(opened, "Mix_" #name)); \
    if (!name) {                                                                                \
        *error = std::string(DROPSHAFT_MIXER_LIBRARY) + " has no Mix_" #name;                   \
        return false;                                                                           \
    }
    DROPSHAFT_MIX_FUNCTIONS(DROPSHAFT_MIX_LOAD)
#undef DROPSHAFT_MIX_LOAD
    library = opened;
    return true;
}

}  // namespace device::mix
