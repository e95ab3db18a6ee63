#pragma once
// settings: the music and sound-effect switches with their check marks. Both switches live
// in stored settings ("music": 1 = muted; "sounds": 1 = on), so they survive restarts; the
// music's mute flag is set again from the stored value whenever a settings component starts.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class settings : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::AudioSource> musicAudio;  // scene, replaced on start: the music's audio source
    engine::Ref<engine::GameObject> music;        // scene, replaced on start: the music object
    std::vector<engine::Ref<engine::GameObject>> checkMarkUI =
        std::vector<engine::Ref<engine::GameObject>>(2);  // scene: music check mark, sound check mark
    engine::Ref<engine::AudioSource> soundEffect;  // scene: the click sound

    void onStart() override;

    void Music();
    void Sound_Global();
    void Sound();

private:
    void muteMusic(bool mute);
};

}  // namespace game
