#pragma once
// A screen's audio output: the engine's, and what the frame driver asks of it when the
// player's attention goes or an ad covers the screen.
#include "engine/services/AudioOut.h"

namespace device {

class ScreenAudio : public engine::AudioOut {
public:
    // Silences every source while an ad plays; sources keep playing underneath.
    virtual void setSilenced(bool silenced) = 0;
    // Pauses everything while the screen is away (the window in the background, the page
    // hidden).
    virtual void setPaused(bool paused) = 0;
};

}  // namespace device
