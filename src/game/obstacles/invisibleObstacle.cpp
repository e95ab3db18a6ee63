#include "game/obstacles/invisibleObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/assembly/Vocabulary.h"

namespace game {

const engine::ClassInfo& invisibleObstacle::classInfo() {
    static const auto info = engine::ClassBuilder<invisibleObstacle>("invisibleObstacle")
        .field("invisibleOnOff", &invisibleObstacle::invisibleOnOff)
        .field("startInvisible", &invisibleObstacle::startInvisible)
        .field("invisibleTime", &invisibleObstacle::invisibleTime)
        .field("alternateTime", &invisibleObstacle::alternateTime)
        .action("PausedOn", &invisibleObstacle::PausedOn)
        .action("PausedOff", &invisibleObstacle::PausedOff)
        .build();
    return info;
}

void invisibleObstacle::onWake() { restart(); }

void invisibleObstacle::onStart() { restart(); }

void invisibleObstacle::restart() {
    pause = false;
    currentTime = invisibleTime;
}

void invisibleObstacle::eachFrame() {
    if (pause) return;
    if (!gameObject().compareTag(tags::Obstacle)) return;  // only obstacles blink
    currentTime -= runtime().frameTime();
    if (invisibleOnOff) {
        blink(currentTime);
    } else {
        changeOnce(currentTime);
    }
}

// The first row whose test holds decides. The reload adds to the timer instead of setting
// it, so what a frame overshoots carries into the next cycle and the blink does not drift.
// The drawing is written before the reload: without a renderer the timer is not reloaded.
void invisibleObstacle::blink(float c) {
    if (c < alternateTime) {
        if (!startInvisible) draw(false);
        currentTime = c + 2 * invisibleTime;
        return;
    }
    if (c < 0) {
        draw(startInvisible);  // the second state
        return;
    }
    if (c > 0) draw(!startInvisible);  // the first state; at exactly 0 nothing changes
}

// Both writes happen every frame: the first state, then the second once the timer is
// below 0.
void invisibleObstacle::changeOnce(float c) {
    draw(!startInvisible);
    if (c < 0) draw(startInvisible);
}

void invisibleObstacle::draw(bool shown) {
    // An object's components are never taken off, so the renderer found stays its first
    // one; without one the lookup is made again.
    if (!renderer) renderer = gameObject().find<engine::MeshRenderer>();
    if (!renderer) throw engine::EmptyReference();
    renderer->setEnabled(shown);
}

void invisibleObstacle::PausedOn() { pause = true; }

void invisibleObstacle::PausedOff() { pause = false; }

}  // namespace game
