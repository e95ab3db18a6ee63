#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Draws a procedural mesh with a material. A disabled renderer draws nothing.
class MeshRenderer : public Component {
public:
    enum class Mesh { Sphere, Box, Cylinder, Capsule, Quad };
    const std::string& className() const override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    Mesh mesh = Mesh::Box;
    Ref<Material> material;

private:
    bool enabled_ = true;
};

}  // namespace engine
