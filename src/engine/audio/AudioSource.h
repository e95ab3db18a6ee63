#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A sound on an object: a clip by name (assets/audio/NAME.wav), looping or not, mutable.
// play() hands it to the runtime's audio output; playCount() counts the plays for tests.
class AudioSource : public Component {
public:
    const std::string& className() const override;
    void onWake() override;
    ~AudioSource() override;

    void play();
    void stop();
    bool mute() const { return mute_; }
    void setMute(bool mute);
    int playCount() const { return playCount_; }

    std::string clip;
    bool loop = false;
    bool playOnWake = false;
    float volume = 1.0f;

private:
    bool mute_ = false;
    int playCount_ = 0;
};

}  // namespace engine
