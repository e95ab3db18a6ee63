#include "game/menu/settings.h"

#include "engine/core/Platform.h"
#include "game/assembly/Vocabulary.h"

namespace game {

namespace {
constexpr int musicMark = 0;
constexpr int soundMark = 1;
}  // namespace

const engine::ClassInfo& settings::classInfo() {
    static const auto info = engine::ClassBuilder<settings>("settings")
        .field("musicAudio", &settings::musicAudio)
        .field("music", &settings::music)
        .field("checkMarkUI", &settings::checkMarkUI)
        .field("soundEffect", &settings::soundEffect)
        .action("Music", &settings::Music)
        .action("Sound_Global", &settings::Sound_Global)
        .action("Sound", &settings::Sound)
        .build();
    return info;
}

// Only the values 1 change what the scene shows; 0 and any other value leave the audio
// and the check marks as the scene has them.
void settings::onStart() {
    music = runtime().findActive(names::Music);
    musicAudio = music ? music->findRef<engine::AudioSource>() : engine::Ref<engine::AudioSource>();
    auto& stored = runtime().settings();
    if (stored.getInt(settingKeys::sounds) == 1) checkMarkUI.at(soundMark)->setActive(true);
    if (stored.getInt(settingKeys::music) == 1) {
        muteMusic(true);
        checkMarkUI.at(musicMark)->setActive(false);
    }
}

void settings::Music() {
    auto& stored = runtime().settings();
    const int value = stored.getInt(settingKeys::music);
    if (value != 0 && value != 1) return;
    const bool mute = value == 0;
    stored.setInt(settingKeys::music, mute ? 1 : 0);
    muteMusic(mute);
    checkMarkUI.at(musicMark)->setActive(!mute);
}

void settings::Sound_Global() {
    auto& stored = runtime().settings();
    const int value = stored.getInt(settingKeys::sounds);
    if (value != 0 && value != 1) return;
    const bool on = value == 0;
    stored.setInt(settingKeys::sounds, on ? 1 : 0);
    checkMarkUI.at(soundMark)->setActive(on);
}

void settings::Sound() {
    if (runtime().settings().getInt(settingKeys::sounds) == 1) soundEffect->play();
}

// A scene without a music object still keeps the switch: the stored value applies to the
// music once a settings component starts beside one.
void settings::muteMusic(bool mute) {
    if (musicAudio) musicAudio->setMute(mute);
}

}  // namespace game
