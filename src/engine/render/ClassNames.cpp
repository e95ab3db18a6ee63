// The scene-file names of the render component kinds.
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

}  // namespace engine
