#include "game/menu/dontDestroyMusic.h"

#include "engine/core/Platform.h"
#include "game/assembly/Vocabulary.h"

namespace game {

const engine::ClassInfo& dontDestroyMusic::classInfo() {
    static const auto info = engine::ClassBuilder<dontDestroyMusic>("dontDestroyMusic")
        .field("music", &dontDestroyMusic::music)
        .build();
    return info;
}

// The runtime lists kept objects first, so with a music object kept from an earlier scene
// the second entry is the one this scene brought: the music plays on. A keeper without its
// music object still removes the extra one, so two musics never play at once.
void dontDestroyMusic::onWake() {
    musicObj = runtime().activeWithTag(tags::Music);
    countMusic = static_cast<int>(musicObj.size());
    if (music && music->compareTag(tags::Music)) runtime().keepAcrossLoads(*music);
    if (countMusic >= 2) runtime().destroy(*musicObj.at(1));
}

}  // namespace game
