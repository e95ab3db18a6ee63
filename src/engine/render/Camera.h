#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The view: the device draws from the object named "Main Camera" that carries this.
class Camera : public Component {
public:
    const std::string& className() const override;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    Color background{0.08f, 0.09f, 0.12f, 1};  // what the view shows where nothing is
    // Depth fades into the background colour: none nearer than fogStart (along the view),
    // the most, fogMost, from fogEnd on. No fog while fogEnd is not beyond fogStart.
    float fogStart = 0, fogEnd = 0, fogMost = 0.85f;
};

}  // namespace engine
