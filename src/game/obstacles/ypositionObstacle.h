#pragma once
// ypositionObstacle: travels back and forth along world y between distanceMinimal
// and distanceLimit at velocity units per second.
#include <cstdint>

#include "engine/scene/ClassInfo.h"
#include "game/obstacles/Oscillator.h"

namespace game {

class ypositionObstacle : public Oscillator<ypositionObstacle, 1> {
public:
    static const engine::ClassInfo& classInfo();

    std::int32_t dirY = 1;  // direction of travel, +1 or -1

private:
    friend class ClassPause<ypositionObstacle>;
    void move() { travel(dirY); }
};

}  // namespace game
