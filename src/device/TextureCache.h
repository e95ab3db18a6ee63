#pragma once
// GL textures of the named texture assets, loaded once from FOLDER/NAME.png. A name that
// cannot be loaded gets the plain white texture and one log line.
#include <map>
#include <string>

#include "device/Gl.h"
#include "engine/services/Log.h"

namespace device {

class TextureCache {
public:
    static constexpr int maxSide = 4096;  // larger images are refused, not allocated

    TextureCache(engine::Log& log, std::string folder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Needs the GL context: makes the white texture.
    void init();
    GLuint get(const std::string& name);
    GLuint white() const { return white_; }

private:
    GLuint load(const std::string& name);

    engine::Log& log_;
    std::string folder_;
    GLuint white_ = 0;
    std::map<std::string, GLuint> textures_;
};

// Uploads RGBA pixels (rows bottom-up) as a mipmapped, repeating texture.
GLuint uploadRgba(const unsigned char* pixels, int width, int height);

}  // namespace device
