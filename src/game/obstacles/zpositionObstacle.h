#pragma once
// zpositionObstacle: travels back and forth along world z between distanceMinimal
// and distanceLimit at velocity units per second.
#include <cstdint>

#include "engine/scene/ClassInfo.h"
#include "game/obstacles/Oscillator.h"

namespace game {

class zpositionObstacle : public Oscillator<zpositionObstacle, 2> {
public:
    static const engine::ClassInfo& classInfo();

    std::int32_t dirZ = 1;  // direction of travel, +1 or -1

private:
    friend class ClassPause<zpositionObstacle>;
    void move() { travel(dirZ); }
};

}  // namespace game
