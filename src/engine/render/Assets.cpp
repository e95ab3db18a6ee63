/*
 * Hands out materials and textures by name, creating an asset on the first request and sharing it
 * on later ones. A snapshot holds names only, so restore removes newer entries but doesn't undo
 * changes to assets that already existed.
 */
#include "engine/render/Assets.h"

#include <map>

namespace engine {

Ref<Material> Assets::material(const std::string& name) {
    // A new name inserts an empty pointer, which the next line fills through the reference.
    auto& slot = materials_[name];
    if (!slot) slot = std::make_shared<Material>(name);
    return slot;
}

Ref<Texture> Assets::texture(const std::string& name) {
    auto& slot = textures_[name];
    if (!slot) slot = std::make_shared<Texture>(name);
    return slot;
}

namespace {
template <class Map>
std::set<std::string> namesOf(const Map& assets) {
    std::set<std::string> names;
    for (const auto& [name, asset] : assets) names.insert(name);
    return names;
}

template <class Map>
void dropAllBut(Map& assets, const std::set<std::string>& kept) {
    std::erase_if(assets, [&](const auto& entry) { return kept.count(entry.first) == 0; });
}
}  // namespace

Assets::Snapshot Assets::snapshot() const { return {namesOf(materials_), namesOf(textures_)}; }

void Assets::restore(const Snapshot& before) {
    dropAllBut(materials_, before.materials);
    dropAllBut(textures_, before.textures);
}

}  // namespace engine
