#pragma once
// invisibleObstacle: switches the drawing of its own object (the mesh renderer's enabled
// flag) by a timer, either once or as a repeating blink. It changes nothing else: the
// object keeps its tag and its collider, so touching it while hidden still ends the run.
// Only objects tagged "Obstacle" blink. The pause switch belongs to each instance.
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class invisibleObstacle : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    bool invisibleOnOff = false;  // scene: set blinks repeatedly, clear changes once
    bool startInvisible = false;  // scene: set is hidden first, clear is shown first
    float invisibleTime = 0;      // scene: the timer's start value; half the reload step
    float alternateTime = 0;      // scene: blink mode reloads the timer below this value
    float currentTime = 0;        // the timer
    bool pause = false;           // this instance's pause switch

    void onWake() override;
    void onStart() override;
    void eachFrame() override;

    void PausedOn();
    void PausedOff();

private:
    void restart();
    void blink(float c);
    void changeOnce(float c);
    void draw(bool shown);

    engine::MeshRenderer* renderer = nullptr;  // internal: its object's renderer, once found
};

}  // namespace game
