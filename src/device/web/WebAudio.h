#pragma once
// The browser's audio output on Web Audio (the page's Module.audio, see boot.js): each
// playing source is one voice with its own gain; a looping source (the music) loops until
// stopped. Browsers allow sound only from the first touch, click or key on the page: the
// clips of /assets/audio are decoded then, and the music asked for before starts with it.
// The clips are made in the page after its first frame (see MadeAssets.h): until then a
// looping source waits for its clip, and any other plays nothing, as before a first touch.
#include <map>
#include <string>

#include "device/ScreenAudio.h"
#include "engine/services/Log.h"

namespace device {

class WebAudio : public ScreenAudio {
public:
    explicit WebAudio(engine::Log& log) : log_(log) {}
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void play(engine::AudioSource& source) override;
    void stop(engine::AudioSource& source) override;
    void muteChanged(engine::AudioSource& source) override;
    void forget(engine::AudioSource& source) override;

    void setSilenced(bool silenced) override;
    void setPaused(bool paused) override;
    // The clips are in /assets/audio now: the page looks for them again, and a source that
    // waited for a clip that is not among them is reported.
    void clipsMade();

private:
    float volumeOf(const engine::AudioSource& source) const;
    void warnMissing(const std::string& clip);

    engine::Log& log_;
    std::map<const engine::AudioSource*, int> voices_;
    std::map<std::string, bool> warned_;
    int nextVoice_ = 1;
    bool clipsMade_ = false;
};

}  // namespace device
