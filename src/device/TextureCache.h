#pragma once
// GL textures of the named texture assets, loaded once from FOLDER/NAME.png, or made by a
// maker where the textures are drawn rather than downloaded (the browser). A name that
// cannot be loaded gets the plain white texture and one log line.
//
// Textures of the 3D view get a mip chain, built on the CPU when the image is read (a 2x2
// box filter; the software renderer's own mipmap path costs tens of milliseconds of shader
// compilation per texture format). UI pictures are drawn near their own size: one level, and
// their flat middle is found so that the UI can draw it without sampling.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "device/FlatMiddle.h"
#include "device/Gl.h"
#include "engine/services/Log.h"

namespace device {

class TextureCache {
public:
    static constexpr int maxSide = 4096;  // larger images are refused, not allocated

    struct Texture {
        GLuint id = 0;
        int width = 1, height = 1;
        FlatMiddle flat;  // UI pictures only
    };

    // Makes the pixels of a named texture: 8-bit RGBA, rows top-down; false for a name it
    // does not know.
    using Maker = std::function<bool(const std::string& name, std::vector<unsigned char>* rgba, int* width, int* height)>;

    TextureCache(engine::Log& log, std::string folder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Needs the GL context: makes the white texture.
    void init();
    // A UI picture (one level).
    const Texture& picture(const std::string& name) { return find(name, false); }
    // A texture of the 3D view (mipmapped).
    const Texture& scene(const std::string& name) { return find(name, true); }
    // From now on every texture is made by `maker` instead of read from the folder.
    void makeWith(Maker maker) { maker_ = std::move(maker); }
    GLuint white() const { return white_.id; }
    const Texture& whiteTexture() const { return white_; }

private:
    const Texture& find(const std::string& name, bool mipmapped);
    Texture load(const std::string& name, bool mipmapped);
    Texture make(const std::string& name, bool mipmapped);
    Texture upload(const unsigned char* pixels, int width, int height, bool mipmapped) const;

    engine::Log& log_;
    std::string folder_;
    Maker maker_;
    Texture white_;
    std::map<std::pair<std::string, bool>, Texture> textures_;
};

// Uploads RGBA pixels (rows bottom-up) as a clamped texture with linear filtering, with its
// mip chain when `mipmapped`.
GLuint uploadRgba(const unsigned char* pixels, int width, int height, bool mipmapped);
// A clamped, linearly filtered RGBA texture with storage for `levels` mip levels, bound,
// its pixels still to be given (glTexSubImage2D), for one whose levels are made elsewhere.
GLuint makeRgbaTexture(int width, int height, int levels);

}  // namespace device
