/*
 * Decides once, at the start, which hint lines this play may show, then hides them all from the
 * first frame on which the countdown object is inactive.
 */
#include "game/feel/levelHints.h"

#include "engine/core/Platform.h"
#include "game/assembly/Vocabulary.h"

namespace game {

const engine::ClassInfo& levelHints::classInfo() {
    static const auto info = engine::ClassBuilder<levelHints>("levelHints")
        .field("countdown", &levelHints::countdown)
        .field("controlHints", &levelHints::controlHints)
        .field("soundHint", &levelHints::soundHint)
        .field("plays", &levelHints::plays)
        .build();
    return info;
}

void levelHints::onStart() {
    engine::Settings& settings = runtime().settings();
    const int played = settings.getInt(playsKey);
    // The count is compared before this play is added: with plays at 3, stored counts 0, 1 and 2
    // show the controls, and from 3 on the setting is no longer written.
    showControls_ = played < plays;
    if (showControls_) settings.setInt(playsKey, played + 1);
    showSound_ = settings.getInt(settingKeys::sounds) != 1;
    showAll(countdown->activeInHierarchy());
}

// The hints go with the countdown: once it is hidden, play has begun.
void levelHints::eachFrame() {
    if (!countdown->activeInHierarchy()) showAll(false);
}

void levelHints::showAll(bool shown) {
    for (const auto& line : controlHints) line->setActive(shown && showControls_);
    soundHint->setActive(shown && showSound_);
}

}  // namespace game
