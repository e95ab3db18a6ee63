#pragma once
// Obstacle fixture scenes (tests/fixtures/obstacles/) driven headless, and what the tests
// read off an obstacle: its transform and whether its mesh is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/obstacles/continousObstacle.h"
#include "game/obstacles/rotateObstacles.h"
#include "game/obstacles/scaleObstacle.h"
#include "game/obstacles/stopObstacle.h"
#include "game/obstacles/xpositionObstacle.h"
#include "game/obstacles/ypositionObstacle.h"
#include "game/obstacles/zpositionObstacle.h"
#include "support/Harness.h"

namespace obstacletest {

inline constexpr float frame = 1.0f / 60.0f;
inline constexpr int framesPerSecond = 60;

// The class-wide pause switches as a fresh launch has them.
inline void resetSwitches() {
    game::rotateObstacles::pause = false;
    game::stopObstacle::pause = false;
    game::continousObstacle::pause = false;
    game::scaleObstacle::pause = false;
    game::xpositionObstacle::pause = false;
    game::ypositionObstacle::pause = false;
    game::zpositionObstacle::pause = false;
}

// Where an object is, how it is turned and how large it is.
struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
};

inline Pose poseOf(const engine::GameObject& object) {
    const engine::Transform& t = object.transform();
    return {t.position(), t.rotation(), t.localScale()};
}

// The angle in degrees of the turn from a to b.
inline float turnedDegrees(engine::Quat a, engine::Quat b) {
    const engine::Quat d = a.conjugate() * b;
    const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(sine, std::fabs(d.w)) * 180.0f / 3.14159265f;
}

inline bool samePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.scale == b.scale && turnedDegrees(a.rotation, b.rotation) < 1e-4f;
}

// A fixture scene loaded as a new launch would see it.
class Scene {
public:
    explicit Scene(const std::string& fixture, const std::string& name = "Obstacles") {
        resetSwitches();
        h.addSceneFile(name, "obstacles/" + fixture);
        loaded = h.load(name);
    }

    engine::GameObject& object(const std::string& name) { return h.object(name); }
    Pose pose(const std::string& name) { return poseOf(h.object(name)); }
    bool drawn(const std::string& name) { return h.object(name).find<engine::MeshRenderer>()->enabled(); }
    template <class T>
    T& component(const std::string& name) { return h.component<T>(name); }
    // The component of the named game class on the object.
    engine::Component& gameComponent(const std::string& name, const std::string& cls) {
        for (const auto& c : h.object(name).components())
            if (c->className() == cls) return *c;
        throw std::runtime_error("no " + cls + " on " + name);
    }
    bool action(const std::string& name, const std::string& cls, const std::string& what) {
        return h.runtime().callAction(gameComponent(name, cls), what);
    }

    support::Harness h;
    bool loaded = false;
};

// Whether frame f (1-based, at time f * frame) lies within one frame of time t.
inline bool nearTime(int f, float t) { return std::fabs(static_cast<float>(f) * frame - t) <= frame * 1.01f; }

}  // namespace obstacletest
