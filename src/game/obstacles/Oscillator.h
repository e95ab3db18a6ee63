#pragma once
// Oscillator<Derived, Axis>: travel back and forth along one world axis (0 = x, 1 = y,
// 2 = z) between two absolute world coordinates. The turning tests are strict and look at
// the position before this frame's move, so the object passes a bound by up to one frame's
// travel before it comes back; the position is never clamped. An object placed beyond a
// bound first travels back towards the bounds.
//
// Each derived class owns its direction field under its own name and hands it to travel().
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "engine/scene/ClassInfo.h"
#include "game/obstacles/ClassPause.h"

namespace game {

template <class Derived, int Axis>
class Oscillator : public ClassPause<Derived> {
    static_assert(Axis >= 0 && Axis <= 2, "the axis is x, y or z");

public:
    float distanceLimit = 0;    // scene: upper turning coordinate on the axis
    float distanceMinimal = 0;  // scene: lower turning coordinate on the axis
    float velocity = 0;         // scene: units per second

protected:
    static engine::ClassBuilder<Derived> describeOscillator(std::string name) {
        auto builder = ClassPause<Derived>::describe(std::move(name));
        builder.template field<float>("distanceLimit", &Oscillator::distanceLimit)
            .template field<float>("distanceMinimal", &Oscillator::distanceMinimal)
            .template field<float>("velocity", &Oscillator::velocity);
        return builder;
    }

    void travel(std::int32_t& direction) {
        const engine::Vec3 at = this->transform().position();
        const float p = at[Axis];
        if (p > distanceLimit) {
            direction = -1;
        } else if (p < distanceMinimal) {
            direction = 1;
        }
        const float dt = this->runtime().frameTime();
        this->transform().setPosition(at + unitAxis() * static_cast<float>(direction) * velocity * dt);
    }

private:
    static constexpr engine::Vec3 unitAxis() {
        engine::Vec3 unit{};
        unit[Axis] = 1;
        return unit;
    }
};

}  // namespace game
