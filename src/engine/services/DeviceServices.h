#pragma once
// The services a device gives the game: ads, the system's web opener, the audio output.
// The device owns them, and they outlive the runtime that uses them.
#include "engine/services/AdService.h"
#include "engine/services/AudioOut.h"
#include "engine/services/Browser.h"

namespace engine {

struct DeviceServices {
    AdService& ads;
    Browser& browser;
    AudioOut& audio;
};

}  // namespace engine
