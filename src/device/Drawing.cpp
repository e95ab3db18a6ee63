/*
 * Builds the drawing parts in order of dependence and frees them in reverse.
 */
#include "device/Drawing.h"

namespace device {

bool Drawing::open(engine::Log& log, const std::string& assetsDir, const std::string& fontPath,
                   const std::string& bakedFontPath, std::string* error) {
    textures = std::make_unique<TextureCache>(log, assetsDir + "/textures");
    textures->init();
    font = std::make_unique<Font>();
    // The result is not checked: without a font, load() logs a warning and open() carries on, with
    // texts left undrawn.
    font->load(fontPath, log, bakedFontPath);
    scene = std::make_unique<SceneRenderer>(*textures);
    painter = std::make_unique<UiPainter>(textures->white(), *font);
    return scene->init(error) && painter->init(error);
}

void Drawing::close() {
    painter.reset();
    scene.reset();
    font.reset();
    textures.reset();
}

}  // namespace device
