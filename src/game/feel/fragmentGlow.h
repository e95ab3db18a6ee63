#pragma once
// fragmentGlow: the fragments' material breathes between a dimmer and a full shade of its
// colour, slowly (one cycle per `period` seconds), so the fragments catch the eye without
// flashing. The material outlives scenes, so the colour is a scene field, not read back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class fragmentGlow : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::Material> material;  // scene: the fragments' material
    engine::Vec3 color{0.3f, 1.0f, 0.45f};   // scene: its full colour
    float period = 1.2f;                     // scene: seconds per cycle, at least 1/3
    float low = 0.6f;                        // scene: the dimmest share of the colour

    // The share of the full colour at `time` seconds: 1 at 0, `low` half a period later.
    float shareAt(float time) const;

    void eachFrame() override;

private:
    float time_ = 0;
};

}  // namespace game
