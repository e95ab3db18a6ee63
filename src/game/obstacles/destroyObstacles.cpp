#include "game/obstacles/destroyObstacles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/frame/Vocabulary.h"

namespace game {

const engine::ClassInfo& destroyObstacles::classInfo() {
    static const auto info = engine::ClassBuilder<destroyObstacles>("destroyObstacles").build();
    return info;
}

void destroyObstacles::eachFrame() {
    // The lookup is made again only when what it can find has changed.
    if (ballVersion != runtime().lookupVersion()) {
        ball = runtime().findActive(names::Player);
        ballVersion = runtime().lookupVersion();
    }
    const engine::GameObject* found = ball.tryGet();
    if (!found) return;
    // Strictly above: an object exactly 2 units over the ball stays.
    if (transform().position().y > found->transform().position().y + heightAboveBall)
        runtime().destroy(gameObject());
}

}  // namespace game
