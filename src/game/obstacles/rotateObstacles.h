#pragma once
// rotateObstacles: turns its object steadily about its own axes.
#include "engine/core/Math.h"
#include "engine/scene/ClassInfo.h"
#include "game/obstacles/ClassPause.h"

namespace game {

class rotateObstacles : public ClassPause<rotateObstacles> {
public:
    static const engine::ClassInfo& classInfo();

    engine::Vec3 vetorGiratorio{};  // scene: degrees per second about the own x, y, z axes

private:
    friend class ClassPause<rotateObstacles>;
    void move();
};

}  // namespace game
