#pragma once
// depthGauge: the marker of the depth bar at the edge of a level's screen. Each frame it
// places its own UI rect along the bar by how far the ball has fallen from `startHeight`
// towards `landingHeight`: where the scene put it before the fall, `travel` canvas units
// lower on landing. A missing ball leaves it where it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"

namespace engine {
class GameObject;
}

namespace game {

class depthGauge : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    void onStart() override;
    void eachFrame() override;

    engine::Ref<engine::GameObject> ball;  // scene: the ball
    float startHeight = 0;                 // scene: the ball's world y at the start
    float landingHeight = 0;               // scene: its world y resting on the floor
    float travel = 0;                      // scene: canvas units from the bar's top to its bottom

    // How far the ball at height y has come, 0 at the start to 1 on landing (clamped).
    float fallen(float y) const;

private:
    float topY_ = 0;  // the rect's y as the scene gives it
};

}  // namespace game
