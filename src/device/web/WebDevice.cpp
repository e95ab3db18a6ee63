/*
 * Creates the WebGL 2 context on the page's canvas, loads the GL functions, sizes the drawing
 * surface and opens the shared drawing parts. The context must be current before the functions are
 * loaded and anything is drawn with them. fitCanvas can be called again for each frame, as it
 * touches the canvas only when the size in pixels has changed.
 */
#include "device/web/WebDevice.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>

#include "device/Gl.h"
#include "device/web/MadeAssets.h"

namespace device {

namespace {

constexpr int maxSide = 8192;

}  // namespace

WebDevice::WebDevice(engine::Log& l) : log(l), audio(l), browser(l) {}

WebDevice::~WebDevice() {
    // Closed by hand while the context still exists: the members' own destructors run only after
    // this body, when it is gone.
    drawing.close();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebDevice::open(const std::string& assetsDir, const std::string& fontPath, const std::string& displayFontPath,
                     std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;  // as the window: no multisampling
    context_ = emscripten_webgl_create_context(canvasId, &attributes);
    if (context_ <= 0) {
        *error = "this browser gives no WebGL 2 context";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    std::string missing;
    if (!gl::load(emscripten_webgl_get_proc_address, &missing)) {
        *error = "WebGL 2 lacks " + missing;
        return false;
    }
    gl::setEs(true);
    fitCanvas();

    // The page's download has no room for the baked atlases' megabytes: the fonts are baked
    // here, and the textures are made when first drawn.
    if (!drawing.open(log, assetsDir, FontFiles{fontPath, "", displayFontPath, ""}, error)) return false;
    drawing.textures->makeWith(makeTexture);
    return true;
}

void WebDevice::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvasId, &cssWidth, &cssHeight);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    // A canvas 411.4 CSS pixels wide at a ratio of 2.625 gives 1079.9, rounded to 1080; one
    // without a size gives 1, so the surface is never empty.
    const int width = std::clamp(static_cast<int>(std::lround(cssWidth * ratio)), 1, maxSide);
    const int height = std::clamp(static_cast<int>(std::lround(cssHeight * ratio)), 1, maxSide);
    // Setting a canvas's size clears it, even when the size is the same.
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(canvasId, width_, height_);
}

}  // namespace device
