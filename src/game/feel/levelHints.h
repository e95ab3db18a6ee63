#pragma once
// levelHints: during the first level's countdown, the controls for touch and for keys
// (both, since the game cannot tell which the player has) on the first few plays, and,
// while sound effects are off, where to switch them on. The plays are counted in the stored
// setting "hintplays", a key of its own; the game's settings are only read.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class levelHints : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    static constexpr const char* playsKey = "hintplays";

    engine::Ref<engine::GameObject> countdown;                  // scene: the countdown (watched only)
    std::vector<engine::Ref<engine::GameObject>> controlHints;  // scene: hidden control lines
    engine::Ref<engine::GameObject> soundHint;                  // scene: the hidden sound line
    int plays = 3;                                              // scene: plays that show the controls

    void onStart() override;
    void eachFrame() override;

private:
    void showAll(bool shown);

    bool showControls_ = false, showSound_ = false;
};

}  // namespace game
