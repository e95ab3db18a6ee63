#pragma once
// titleMotion: the home screen's life. The ball on its stand turns slowly, a band of light
// sweeps across the backdrop and back, and the home buttons slide in from the sides one
// after another when the menu opens. It moves only objects of the scene's layout (no game
// component reads them), and each button ends exactly where the scene placed it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"
#include "game/feel/Timeline.h"

namespace game {

class titleMotion : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::GameObject> ball;                  // scene: turns about its upright
    float turnSpeed = 40;                                  // scene: degrees per second
    engine::Ref<engine::GameObject> light;                 // scene: the band of light
    float sweepWidth = 8;                                  // scene: world units it travels either side
    float sweepPeriod = 7;                                 // scene: seconds there and back
    std::vector<engine::Ref<engine::GameObject>> buttons;  // scene: slide in, in this order
    float entrance = 0.45f;                                // scene: seconds each button slides
    float stagger = 0.08f;                                 // scene: seconds between two buttons

    // How far (0 to 1) button `index` still lies from its place `age` seconds after opening.
    float awayAt(std::size_t index, float age) const;

    void onStart() override;
    void eachFrame() override;

private:
    void placeButtons();

    float time_ = 0;
    std::vector<float> homeX_;
    engine::Vec3 lightAt_{};
};

}  // namespace game
