#pragma once
// continousObstacle: turns, halts, then turns for good. Each frame runs a running step and
// a halted step twice over with the same frame time, so it turns at twice vectorRotate and
// its timer falls at twice the clock: it runs for about startTime / 2 seconds, and once
// halted it turns again from the first halted step that finds the timer below intervalTime.
// The timer is never reloaded and stop is never cleared.
#include "engine/core/Math.h"
#include "engine/scene/ClassInfo.h"
#include "game/obstacles/ClassPause.h"

namespace game {

class continousObstacle : public ClassPause<continousObstacle> {
public:
    static const engine::ClassInfo& classInfo();

    engine::Vec3 vectorRotate{};  // scene: degrees per second about the own axes
    float countTime = 0;          // the timer
    float startTime = 0;          // scene: the timer's start value
    float intervalTime = 0;       // scene: below this a halted obstacle turns again
    bool stop = false;            // the running phase has ended

private:
    friend class ClassPause<continousObstacle>;
    static constexpr int passesPerFrame = 2;
    void woken();
    void move();
    void runningStep(float dt);
    void haltedStep(float dt);
};

}  // namespace game
