#pragma once
// obstacleHint: a one-line hint about a kind of obstacle, in the level where that kind
// first appears, shown for a few seconds when the ball comes within `range` above the
// first obstacle of the kind, once the countdown is over (its place is the countdown hints').
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"
#include "game/feel/Timeline.h"

namespace game {

class obstacleHint : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::GameObject> first;  // scene: the kind's first (highest) obstacle
    engine::Ref<engine::GameObject> ball;   // scene: the ball
    engine::Ref<engine::GameObject> countdown;  // scene: the countdown (watched only)
    engine::Ref<engine::GameObject> label;  // scene: the hidden hint line
    float range = 45;                       // scene: height above the obstacle that shows it
    float shownFor = 3;                     // scene: seconds it shows

    void onStart() override;
    void eachFrame() override;

private:
    feel::Timeline showing_;
};

}  // namespace game
