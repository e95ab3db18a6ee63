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

// The font files a device draws with; an empty baked path bakes the atlas when opening.
struct FontFiles {
    std::string body, bakedBody;
    std::string display, bakedDisplay;
};

struct Drawing {
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<Font> font;
    std::unique_ptr<Font> displayFont;  // when it does not load, its texts take the body font
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiPainter> painter;

    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing() { close(); }

    // With the context current: the parts over ASSETS/textures and the font files, whose
    // atlases are read from their baked files when those hold the faces' (empty: baked
    // here); false with *error when a shader does not build.
    bool open(engine::Log& log, const std::string& assetsDir, const FontFiles& fonts, std::string* error);
    // Frees them, users before what they use (the context must still be current).
    void close();
};

}  // namespace device
