// The scene-file names of the render component kinds.
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

const std::string& MeshRenderer::className() const {
    static const std::string name = "MeshRenderer";
    return name;
}

const std::string& Camera::className() const {
    static const std::string name = "Camera";
    return name;
}

const std::string& Animator::className() const {
    static const std::string name = "Animator";
    return name;
}

bool Animator::getBool(const std::string& name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

}  // namespace engine
