#pragma once
// Texture: a process-wide image asset known by name ("balls/07", "ui/pause"). The engine
// keeps only the name; the window device loads the pixels from assets/textures/NAME.png.
// UI images use textures too.
#include <string>

namespace engine {

class Texture {
public:
    explicit Texture(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace engine
