/*
 * Hands the registry the class description of each feedback component, which is what lets a scene
 * file name it. A new component needs its include and one add line here; Timeline is a plain
 * helper, not a component, so it has neither.
 */
#include "engine/scene/ClassInfo.h"
#include "game/feel/crashEffect.h"
#include "game/feel/fragmentGlow.h"
#include "game/feel/landingEffect.h"
#include "game/feel/levelHints.h"
#include "game/feel/obstacleHint.h"
#include "game/feel/scorePopup.h"
#include "game/feel/summaryCountUp.h"
#include "game/feel/titleMotion.h"

namespace game {

// The feedback classes known to scene files, one line each: registry.add(cls::classInfo());
void registerFeelClasses(engine::ClassRegistry& registry) {
    registry.add(scorePopup::classInfo());
    registry.add(crashEffect::classInfo());
    registry.add(landingEffect::classInfo());
    registry.add(summaryCountUp::classInfo());
    registry.add(levelHints::classInfo());
    registry.add(obstacleHint::classInfo());
    registry.add(fragmentGlow::classInfo());
    registry.add(titleMotion::classInfo());
}

}  // namespace game
