#pragma once
// The ball's test shaft (tests/fixtures/ball/level.json) driven headless: a 10 x 10 shaft
// with its four walls, an obstacle, a death wall, the White, Grey and Black floors (tops at
// y = -1), the level's panels and buttons, and the ball "Player" starting at y = 30.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIText.h"
#include "game/ball/player.h"
#include "support/Harness.h"

namespace balltest {

inline constexpr int countdownFrames = 180;   // 3.99 s down to 1.0 at 60 frames a second
inline constexpr float frame = 1.0f / 60.0f;
inline constexpr float ballRadius = 0.5f;

// A fresh shaft with the given "sounds" setting. The camera height is class-wide, so it
// is put back to its start-of-process value first, as a new launch would.
class Shaft {
public:
    explicit Shaft(int sounds = 0, const std::string& fixture = "ball/level.json") {
        game::player::cameray = 5.5f;
        h.settings().setInt("sounds", sounds);
        h.addSceneFile("Shaft", fixture);
        loaded = h.load("Shaft");
    }

    engine::GameObject& ball() { return h.object("Player"); }
    engine::Vec3 ballAt() { return ball().transform().position(); }
    void place(engine::Vec3 p) { ball().transform().setPosition(p); }
    bool shown(const std::string& name) { return h.object(name).activeInHierarchy(); }
    std::string text(const std::string& name) { return h.component<engine::UIText>(name).text(); }
    int plays(const std::string& name) { return h.component<engine::AudioSource>(name).playCount(); }
    bool action(const std::string& object, const std::string& name) {
        return h.runtime().callAction(h.component<game::player>(object), name);
    }

    // Runs the countdown out; its last frame is already a frame of play.
    void countdown() { h.frames(countdownFrames); }

    // Puts the ball a hair into the top of the named box and runs one frame as long as a
    // physics step, so the step reports the contact before the frame's own code runs.
    // Returns where the ball was put.
    engine::Vec3 touchTopOf(const std::string& name) {
        engine::GameObject& box = h.object(name);
        const engine::Vec3 p = box.transform().position();
        const float top = p.y + box.find<engine::BoxCollider>()->size.y / 2;
        const engine::Vec3 at{p.x, top + ballRadius - 0.005f, p.z};
        place(at);
        h.frames(1, engine::Runtime::physicsStep);
        return at;
    }

    support::Harness h;
    bool loaded = false;
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two rotations agree when they turn the three axes alike (q and -q are the same turn).
inline void expectSameRotation(engine::Quat actual, engine::Quat expected) {
    for (engine::Vec3 axis : {engine::Vec3{1, 0, 0}, engine::Vec3{0, 1, 0}, engine::Vec3{0, 0, 1}})
        expectNear(actual.rotate(axis), expected.rotate(axis), 1e-3f);
}

}  // namespace balltest
