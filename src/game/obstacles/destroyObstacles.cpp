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
    const engine::GameObject* ball = runtime().findActive(names::Player).tryGet();
    if (!ball) return;
    // Strictly above: an object exactly 2 units over the ball stays.
    if (transform().position().y > ball->transform().position().y + heightAboveBall)
        runtime().destroy(gameObject());
}

}  // namespace game
