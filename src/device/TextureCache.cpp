#include "device/TextureCache.h"

#include <stb/stb_image.h>

namespace device {

namespace {

// Names are asset paths like "balls/07": no absolute paths, no way out of the folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    return name != ".." && name.rfind("../", 0) != 0 && name.find("/../") == std::string::npos &&
           (name.size() < 3 || name.compare(name.size() - 3, 3, "/..") != 0);
}

}  // namespace

GLuint uploadRgba(const unsigned char* pixels, int width, int height) {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

TextureCache::TextureCache(engine::Log& log, std::string folder) : log_(log), folder_(std::move(folder)) {}

TextureCache::~TextureCache() {
    if (!gl::DeleteTextures) return;
    for (const auto& [name, id] : textures_)
        if (id != white_) gl::DeleteTextures(1, &id);
    if (white_) gl::DeleteTextures(1, &white_);
}

void TextureCache::init() {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = uploadRgba(pixel, 1, 1);
}

GLuint TextureCache::get(const std::string& name) {
    const auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    const GLuint id = load(name);
    textures_.emplace(name, id);
    return id;
}

GLuint TextureCache::load(const std::string& name) {
    if (!safeName(name)) {
        log_.warning("texture \"" + name + "\": not a texture name; drawn plain white");
        return white_;
    }
    const std::string path = folder_ + "/" + name + ".png";
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(path.c_str(), &width, &height, &channels)) {
        log_.warning("texture \"" + name + "\": cannot read " + path + "; drawn plain white");
        return white_;
    }
    if (width > maxSide || height > maxSide) {
        log_.warning("texture \"" + name + "\": " + std::to_string(width) + "x" + std::to_string(height) +
                     " is larger than " + std::to_string(maxSide) + "; drawn plain white");
        return white_;
    }
    stbi_set_flip_vertically_on_load(1);
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log_.warning("texture \"" + name + "\": " + path + ": " + stbi_failure_reason() + "; drawn plain white");
        return white_;
    }
    const GLuint id = uploadRgba(pixels, width, height);
    stbi_image_free(pixels);
    return id;
}

}  // namespace device
