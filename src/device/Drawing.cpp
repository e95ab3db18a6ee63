/*
 * Builds the drawing parts so that each exists before the ones that use it, and frees them in the
 * reverse order.
 */
#include "device/Drawing.h"

namespace device {

bool Drawing::open(engine::Log& log, const std::string& assetsDir, const FontFiles& fonts, std::string* error) {
    textures = std::make_unique<TextureCache>(log, assetsDir + "/textures");
    textures->init();
    font = std::make_unique<Font>();
    font->load(fonts.body, log, fonts.bakedBody);
    displayFont = std::make_unique<Font>();
    if (!fonts.display.empty()) displayFont->load(fonts.display, log, fonts.bakedDisplay);
    scene = std::make_unique<SceneRenderer>(*textures);
    painter = std::make_unique<UiPainter>(textures->white(), *font, *displayFont);
    // A failed scene init skips the painter's, so the error text stays the first failure's; a font
    // that does not load fails nothing here.
    return scene->init(error) && painter->init(error);
}

void Drawing::close() {
    painter.reset();
    scene.reset();
    displayFont.reset();
    font.reset();
    textures.reset();
}

}  // namespace device
