#pragma once
// What the browser device holds: the WebGL 2 context of the page's canvas, the drawing parts
// shared with the window, and the platform services (Web Audio, the tab opener, the demo ads).
#include <memory>
#include <string>

#include "device/DemoAds.h"
#include "device/Drawing.h"
#include "device/web/WebAudio.h"
#include "device/web/WebBrowser.h"
#include "engine/services/DeviceServices.h"

namespace device {

class WebDevice {
public:
    static constexpr const char* canvasId = "#canvas";

    explicit WebDevice(engine::Log& log);
    ~WebDevice();
    WebDevice(const WebDevice&) = delete;
    WebDevice& operator=(const WebDevice&) = delete;

    // The context and the drawing parts over ASSETS/textures and the font; false with
    // *error when there is no WebGL 2.
    bool open(const std::string& assetsDir, const std::string& fontPath, const std::string& displayFontPath,
              std::string* error);

    // Sizes the canvas's drawing surface to its size on the page times the screen's pixel
    // ratio (resizes, rotation, zoom).
    void fitCanvas();
    engine::DeviceServices services() { return {ads, browser, audio}; }
    int width() const { return width_; }
    int height() const { return height_; }

    engine::Log& log;
    WebAudio audio;
    WebBrowser browser;
    DemoAds ads;
    Drawing drawing;

private:
    int context_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace device
