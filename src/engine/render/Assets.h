#pragma once
// Assets: the process-wide materials and textures, created on first use by name.
// They outlive scene loads.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class Assets {
public:
    Ref<Material> material(const std::string& name);
    Ref<Texture> texture(const std::string& name);
    const std::map<std::string, std::shared_ptr<Material>>& materials() const { return materials_; }

    // The names of the assets the process has; restore() drops every asset created since,
    // so a scene that is refused half-way leaves none behind.
    struct Snapshot {
        std::set<std::string> materials, textures;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& before);

private:
    std::map<std::string, std::shared_ptr<Material>> materials_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
