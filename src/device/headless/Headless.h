#pragma once
// The headless device: no screen and no sound card. Its ads are scripted by the caller, its
// browser records the addresses it is asked to open, its audio plays nothing. Tests, tools,
// fuzz targets and `dropshaft --headless` run the game on it.
#include "engine/services/AdService.h"
#include "engine/services/AudioOut.h"
#include "engine/services/Browser.h"
#include "engine/services/DeviceServices.h"

namespace device {

struct Headless {
    engine::ScriptedAds ads;
    engine::RecordingBrowser browser;
    engine::SilentAudio audio;

    engine::DeviceServices services() { return {ads, browser, audio}; }
};

}  // namespace device
