#pragma once
// The window's audio output on SDL_mixer: each playing source holds a mixer channel; a
// looping source (the music) loops its clip until stopped. Clips are read once from
// FOLDER/CLIP.wav; a clip that cannot be read logs one line and stays silent.
// Looping sources stream from their file instead (the mixer's one music stream), so a long
// theme starts at once rather than being decoded and converted whole first. Sources that
// loop the clip already streaming share the stream (the same music is not layered twice,
// and a duplicate music object created and dropped on a scene load costs nothing); it plays
// until the last of them stops, as loud as the loudest. A looping source of another clip
// takes a channel while the stream is busy.
#include <map>
#include <string>
#include <vector>

#include "device/ScreenAudio.h"
#include "engine/services/Log.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace device {

class MixerAudio : public ScreenAudio {
public:
    static constexpr int channels = 32;

    explicit MixerAudio(engine::Log& log) : log_(log) {}
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the audio device (SDL's audio must be initialised) for clips under the folder;
    // false with *error. Woken sources asked to play before it opened start now.
    bool open(const std::string& folder, std::string* error);
    void close();
    bool isOpen() const { return open_; }

    void play(engine::AudioSource& source) override;
    void stop(engine::AudioSource& source) override;
    void muteChanged(engine::AudioSource& source) override;
    void forget(engine::AudioSource& source) override;

    void setSilenced(bool silenced) override;
    void setPaused(bool paused) override;

private:
    Mix_Chunk* chunk(const std::string& clip);
    std::string path(const std::string& clip) const { return folder_ + "/" + clip + ".wav"; }
    bool stream(engine::AudioSource& source);
    int volume(const engine::AudioSource& source) const;
    void applyMusicVolume() const;
    void leaveStream(const engine::AudioSource& source);
    void stopMusic();
    int channelOf(const engine::AudioSource& source) const;
    void applyVolume(int channel, const engine::AudioSource& source) const;

    engine::Log& log_;
    std::string folder_;
    bool open_ = false;
    bool silenced_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be read
    std::vector<const engine::AudioSource*> owners_ = std::vector<const engine::AudioSource*>(channels);
    Mix_Music* music_ = nullptr;  // the stream, while sources play it
    std::string musicClip_;
    std::vector<const engine::AudioSource*> musicOwners_;
    // Asked to play before the device opened (the window opens it after the first frame).
    std::vector<engine::AudioSource*> pending_;
};

}  // namespace device
