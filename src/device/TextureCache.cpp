#include "device/TextureCache.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <vector>

namespace device {

namespace {

// Names are asset paths like "balls/07": no absolute paths, no way out of the folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    return name != ".." && name.rfind("../", 0) != 0 && name.find("/../") == std::string::npos &&
           (name.size() < 3 || name.compare(name.size() - 3, 3, "/..") != 0);
}

// The next mip level: each pixel the mean of a 2x2 block (of a 2x1 or 1x2 one at an edge
// that is one pixel wide).
std::vector<unsigned char> halve(const std::vector<unsigned char>& in, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
                const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
                auto at = [&](int px, int py) { return in[(static_cast<std::size_t>(py) * width + px) * 4 + c]; };
                out[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                    static_cast<unsigned char>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
            }
    return out;
}

}  // namespace

GLuint uploadRgba(const unsigned char* pixels, int width, int height, bool mipmapped) {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    int levels = 1;
    if (mipmapped) {
        std::vector<unsigned char> level(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        for (int w = width, h = height; w > 1 || h > 1; ++levels) {
            level = halve(level, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            gl::TexImage2D(GL_TEXTURE_2D, levels, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        }
    }
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // The nearest level, filtered bilinearly: blending two levels (trilinear) doubles the
    // software renderer's texturing cost for no visible gain at these sizes.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

TextureCache::TextureCache(engine::Log& log, std::string folder) : log_(log), folder_(std::move(folder)) {}

TextureCache::~TextureCache() {
    if (!gl::DeleteTextures) return;
    for (const auto& [key, t] : textures_)
        if (t.id != white_.id) gl::DeleteTextures(1, &t.id);
    if (white_.id) gl::DeleteTextures(1, &white_.id);
}

void TextureCache::init() {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_.id = uploadRgba(pixel, 1, 1, false);
}

const TextureCache::Texture& TextureCache::find(const std::string& name, bool mipmapped) {
    const auto key = std::make_pair(name, mipmapped);
    const auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    return textures_.emplace(key, load(name, mipmapped)).first->second;
}

TextureCache::Texture TextureCache::load(const std::string& name, bool mipmapped) {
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
    const Texture t{uploadRgba(pixels, width, height, mipmapped), width, height,
                    mipmapped ? FlatMiddle{} : findFlatMiddle(pixels, width, height)};
    stbi_image_free(pixels);
    return t;
}

}  // namespace device
