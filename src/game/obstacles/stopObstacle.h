#pragma once
// stopObstacle: turns its object for startTime seconds, then leaves it as it is for the
// rest of the scene. The first frame always turns, whatever startTime is.
#include "engine/core/Math.h"
#include "engine/scene/ClassInfo.h"
#include "game/obstacles/ClassPause.h"

namespace game {

class stopObstacle : public ClassPause<stopObstacle> {
public:
    static const engine::ClassInfo& classInfo();

    engine::Vec3 vectorRotate{};  // scene: degrees per second about the own axes
    float countTime = 0;          // seconds of turning left
    float startTime = 0;          // scene: seconds of turning
    bool stop = false;            // the turning has ended; nothing clears it

private:
    friend class ClassPause<stopObstacle>;
    void woken();
    void move();
};

}  // namespace game
