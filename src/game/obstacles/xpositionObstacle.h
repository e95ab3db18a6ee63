#pragma once
// xpositionObstacle: travels back and forth along world x between distanceMinimal
// and distanceLimit at velocity units per second.
#include <cstdint>

#include "engine/scene/ClassInfo.h"
#include "game/obstacles/Oscillator.h"

namespace game {

class xpositionObstacle : public Oscillator<xpositionObstacle, 0> {
public:
    static const engine::ClassInfo& classInfo();

    std::int32_t dirX = 1;  // direction of travel, +1 or -1

private:
    friend class ClassPause<xpositionObstacle>;
    void move() { travel(dirX); }
};

}  // namespace game
