#pragma once
// landingEffect: on the ball, at the landing that pays (the first floor contact of a run,
// for the floor under the ball, as the scoring decides it), a one-word grade that names the
// floor without its colour ("PERFECT" on White, "GOOD" on Grey, "SAFE" on Black) and a
// burst of pre-placed hidden sparks in the floor's colour, flying out from the grade and
// falling as they fade. It reacts to the contact on its own, like the ball's other parts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/UIText.h"
#include "game/feel/Timeline.h"

namespace game {

class landingEffect : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::UIText> grade;                    // scene: the hidden grade label
    std::vector<engine::Ref<engine::GameObject>> sparks;  // scene: hidden small dots (texts: they never catch a tap)
    float burstTime = 0.9f;                               // scene: seconds the sparks fly
    float burstSpeed = 520;                               // scene: canvas units per second
    float gradeTime = 1.6f;                               // scene: seconds the grade shows

    // The grade word of a floor's tag; empty for anything else.
    static const char* gradeOf(const std::string& floorTag);

    void onStart() override;
    void eachFrame() override;
    void onContact(engine::GameObject& other) override;

private:
    void burst(engine::Color color);
    void animateSparks();

    bool landed_ = false;
    feel::Timeline sparking_, grading_;
    std::vector<engine::Vec3> sparkRest_;  // each spark's rect x, y at load
};

}  // namespace game
