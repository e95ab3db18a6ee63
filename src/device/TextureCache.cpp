/*
 * Turns asset names into GL textures and keeps each result for the cache's lifetime, keyed by name
 * and by whether mip levels were asked for. A lookup that misses goes through a name check, then
 * takes its pixels from the maker or from a PNG on disk, and both ways end in the same upload. A
 * failure yields a copy of the white texture, stored like a success, so a bad name is not tried
 * again under that key. init() has to run before the first lookup, or failures would carry texture
 * id 0.
 */
#include "device/TextureCache.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <vector>

#include "device/layout/MipChain.h"

namespace device {

namespace {

// Names are asset paths like "balls/07": no absolute paths, no way out of the folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Only a whole ".." component is refused: "../b", "a/../b" and "a/.." fail, while "a..b"
    // passes.
    return name != ".." && name.rfind("../", 0) != 0 && name.find("/../") == std::string::npos &&
           (name.size() < 3 || name.compare(name.size() - 3, 3, "/..") != 0);
}

}  // namespace

GLuint makeRgbaTexture(int width, int height, int levels) {
    GLuint id = 0;
    gl::GenTextures(1, &id);
    gl::BindTexture(GL_TEXTURE_2D, id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage for the whole chain at once: levels given one by one to glTexImage2D are each
    // kept apart and copied again into one texture at the first draw.
    gl::TexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    // The nearest level, filtered bilinearly: blending two levels (trilinear) doubles the
    // software renderer's texturing cost for no visible gain at these sizes.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GLuint uploadRgba(const unsigned char* pixels, int width, int height, bool mipmapped) {
    const GLuint id = makeRgbaTexture(width, height, mipmapped ? mipLevels(width, height) : 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (!mipmapped) return id;
    std::vector<unsigned char> level(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    // A 6x2 image gives 3x1, then 1x1, filling levels 1 and 2; a side that reaches 1 stays there
    // while the other shrinks. The number of passes has to agree with mipLevels(), which sized the
    // storage.
    for (int i = 1, w = width, h = height; w > 1 || h > 1; ++i) {
        // halve() takes the size of the level it reads, so w and h shrink only after the call.
        level = halve(level, w, h, 4);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        gl::TexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    return id;
}

TextureCache::TextureCache(engine::Log& log, std::string folder) : log_(log), folder_(std::move(folder)) {}

TextureCache::~TextureCache() {
    if (!gl::DeleteTextures) return;
    // Names that failed hold the white texture's id too, so it is skipped here and deleted once at
    // the end.
    for (const auto& [key, t] : textures_)
        if (t.id != white_.id) gl::DeleteTextures(1, &t.id);
    if (white_.id) gl::DeleteTextures(1, &white_.id);
}

void TextureCache::init() {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    // White times a tint is the tint, so a picture that cannot be loaded shows as a plain panel in
    // its own colour.
    white_.id = uploadRgba(pixel, 1, 1, false);
}

const TextureCache::Texture& TextureCache::find(const std::string& name, bool mipmapped) {
    const auto key = std::make_pair(name, mipmapped);
    const auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    // The returned reference stays valid while more textures load: std::map does not move its
    // elements, and nothing here erases one.
    return textures_.emplace(key, load(name, mipmapped)).first->second;
}

TextureCache::Texture TextureCache::load(const std::string& name, bool mipmapped) {
    if (!safeName(name)) {
        log_.warning("texture \"" + name + "\": not a texture name; drawn plain white");
        return white_;
    }
    if (maker_) return make(name, mipmapped);
    const std::string path = folder_ + "/" + name + ".png";
    int width = 0, height = 0, channels = 0;
    // Reads the size from the file's header alone, so an image over the limit is turned away
    // before its pixels are decoded.
    if (!stbi_info(path.c_str(), &width, &height, &channels)) {
        log_.warning("texture \"" + name + "\": cannot read " + path + "; drawn plain white");
        return white_;
    }
    if (width > maxSide || height > maxSide) {
        log_.warning("texture \"" + name + "\": " + std::to_string(width) + "x" + std::to_string(height) +
                     " is larger than " + std::to_string(maxSide) + "; drawn plain white");
        return white_;
    }
    // GL takes the bottom row first and a PNG stores the top one first. The setting is global to
    // stb_image, not tied to the next load.
    stbi_set_flip_vertically_on_load(1);
    // The 4 forces RGBA whatever the file holds; channels still reports the file's own count.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log_.warning("texture \"" + name + "\": " + path + ": " + stbi_failure_reason() + "; drawn plain white");
        return white_;
    }
    const Texture t = upload(pixels, width, height, mipmapped);
    stbi_image_free(pixels);
    return t;
}

TextureCache::Texture TextureCache::make(const std::string& name, bool mipmapped) {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    // The sides are checked before the product is formed, which keeps it at 4096 * 4096 * 4 bytes
    // at most. The exact size match keeps the row swaps and the upload inside the buffer.
    if (!maker_(name, &rgba, &width, &height) || width <= 0 || height <= 0 || width > maxSide || height > maxSide ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log_.warning("texture \"" + name + "\": no such texture is made; drawn plain white");
        return white_;
    }
    // GL's rows go bottom-up, as a PNG read by the folder's path is flipped.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps rows from both ends inwards; with an odd height the middle row stays where it is.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    return upload(rgba.data(), width, height, mipmapped);
}

TextureCache::Texture TextureCache::upload(const unsigned char* pixels, int width, int height, bool mipmapped) const {
    return {uploadRgba(pixels, width, height, mipmapped), width, height,
            mipmapped ? FlatMiddle{} : findFlatMiddle(pixels, width, height)};
}

}  // namespace device
