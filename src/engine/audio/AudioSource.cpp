/*
 * Forwards a sound component's play, stop and mute requests to the runtime's audio output.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

const std::string& AudioSource::className() const {
    static const std::string name = "AudioSource";
    return name;
}

void AudioSource::onWake() {
    if (playOnWake) play();
}

AudioSource::~AudioSource() {
    // Drops the output's hold on this source before its memory goes; a source that never woke
    // skips this.
    if (hasWoken()) runtime().audio().forget(*this);
}

void AudioSource::play() {
    ++playCount_;
    runtime().audio().play(*this);
}

void AudioSource::stop() { runtime().audio().stop(*this); }

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    runtime().audio().muteChanged(*this);
}

}  // namespace engine
