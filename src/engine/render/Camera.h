#pragma once
#include "engine/core/Component.h"

namespace engine {

// The view: the device draws from the object named "Main Camera" that carries this.
class Camera : public Component {
public:
    const std::string& className() const override;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
};

}  // namespace engine
