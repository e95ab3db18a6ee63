#pragma once
// scaleObstacle: grows and/or shrinks its object by scaleObs per second while one shared
// timer runs, then keeps the size it has. With both flags set both steps run each frame,
// and each takes the frame time off the same timer.
#include "engine/core/Math.h"
#include "engine/scene/ClassInfo.h"
#include "game/obstacles/ClassPause.h"

namespace game {

class scaleObstacle : public ClassPause<scaleObstacle> {
public:
    static const engine::ClassInfo& classInfo();

    engine::Vec3 scaleObs{};  // scene: change of the local scale per second, per axis
    float countTime = 0;      // seconds left, shared by both flags
    float startTime = 0;      // scene: seconds of growth or shrinkage
    bool increase = false;    // scene: grow while the timer runs
    bool decrease = false;    // scene: shrink while the timer runs

private:
    friend class ClassPause<scaleObstacle>;
    void started();
    void move();
    // One step of the timer and the scale; returns whether the timer has run out.
    bool resize(float dt, engine::Vec3 change);
};

}  // namespace game
