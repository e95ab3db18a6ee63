#include "game/obstacles/destroyObstacles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "game/assembly/Vocabulary.h"

namespace game {

const engine::ClassInfo& destroyObstacles::classInfo() {
    static const auto info = engine::ClassBuilder<destroyObstacles>("destroyObstacles").build();
    return info;
}

void destroyObstacles::eachFrame() {
    // The lookup is made again only when what it can find has changed; until then the
    // object found is still there (removing it changes the version).
    if (ballVersion != runtime().lookupVersion()) {
        ball = runtime().findActive(names::Player).tryGet();
        ballVersion = runtime().lookupVersion();
    }
    if (!ball) return;
    // Strictly above: an object exactly 2 units over the ball stays.
    if (transform().position().y > ball->transform().position().y + heightAboveBall)
        runtime().destroy(gameObject());
}

}  // namespace game
