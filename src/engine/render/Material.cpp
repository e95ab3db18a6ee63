/*
 * Stores a material's textures by slot name; looking up an unset slot gives an empty reference and
 * adds nothing.
 */
#include "engine/render/Material.h"

namespace engine {

Ref<Texture> Material::texture(const std::string& slot) const {
    const auto it = textures_.find(slot);
    return it == textures_.end() ? Ref<Texture>() : it->second;
}

void Material::setTexture(const std::string& slot, Ref<Texture> texture) { textures_[slot] = std::move(texture); }

}  // namespace engine
