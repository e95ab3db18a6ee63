#pragma once
// Material: a process-wide asset with a main colour and textures by slot name ("_MainTex").
// Changes last until the process ends; scene loads do not reset them.
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    Ref<Texture> texture(const std::string& slot) const;
    void setTexture(const std::string& slot, Ref<Texture> texture);
    static constexpr const char* mainTexture = "_MainTex";

private:
    std::string name_;
    Color color_{};
    std::map<std::string, Ref<Texture>> textures_;
};

}  // namespace engine
