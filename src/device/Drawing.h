#pragma once
// The drawing parts a device makes once its GL context is current: the texture cache, the
// font, the scene renderer and the UI painter. The window and the browser set them up the
// same way, here; they must go before the context does.
#include <memory>
#include <string>

#include "device/Font.h"
#include "device/SceneRenderer.h"
#include "device/TextureCache.h"
#include "device/UiPainter.h"
#include "engine/services/Log.h"

namespace device {

struct Drawing {
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<Font> font;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiPainter> painter;

    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing() { close(); }

    // With the context current: the parts over ASSETS/textures and the font file, whose
    // atlas is read from bakedFontPath when that holds the face's (empty: baked here);
    // false with *error when a shader does not build.
    bool open(engine::Log& log, const std::string& assetsDir, const std::string& fontPath,
              const std::string& bakedFontPath, std::string* error);
    // Frees them, users before what they use (the context must still be current).
    void close();
};

}  // namespace device
