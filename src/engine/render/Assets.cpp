#include "engine/render/Assets.h"

namespace engine {

Ref<Material> Assets::material(const std::string& name) {
    auto& slot = materials_[name];
    if (!slot) slot = std::make_shared<Material>(name);
    return slot;
}

Ref<Texture> Assets::texture(const std::string& name) {
    auto& slot = textures_[name];
    if (!slot) slot = std::make_shared<Texture>(name);
    return slot;
}

}  // namespace engine
