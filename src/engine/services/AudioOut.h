#pragma once
namespace engine {

class AudioSource;

// Where audio sources play. The window mixes them; headless runs play nothing.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual void play(AudioSource& source) = 0;
    virtual void stop(AudioSource& source) = 0;
    virtual void muteChanged(AudioSource& source) = 0;
    virtual void forget(AudioSource& source) = 0;  // the source is being destroyed
};

class SilentAudio : public AudioOut {
public:
    void play(AudioSource&) override {}
    void stop(AudioSource&) override {}
    void muteChanged(AudioSource&) override {}
    void forget(AudioSource&) override {}
};

}  // namespace engine
