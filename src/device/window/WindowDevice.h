#pragma once
// The window device's face to the application: how a window is asked for, and the seam of
// the module it lives in.
//
//   std::unique_ptr<device::WindowDevice> window = app::WindowModule::create(game.log, &error);
//   window->open(options, &error);
//   game.start(window->services()).loadSceneNow(sceneName);
//   return window->run(game.runtime(), options);
#include <string>

#include "device/Roles.h"
#include "device/layout/FontAtlas.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdService.h"
#include "engine/services/AudioOut.h"
#include "engine/services/Browser.h"
#include "engine/services/DeviceServices.h"
#include "engine/services/Log.h"

namespace engine {
class Settings;
}

namespace device {

struct WindowOptions {
    // The size asked for (--size); 0 x 0: the size the window had when last closed, or the
    // largest 9:16 size that fits the screen (device/window/WindowSize.h).
    int width = 540, height = 960;
    bool fullscreen = false;
    engine::Settings* settings = nullptr;  // where the window keeps its size and state; none: not kept
    std::string screenshotPath;        // non-empty: draw `frames` frames, write a PNG, exit
    int frames = 0;                    // 0 = run until the window closes
    float fixedDt = 0;                 // 0 = real elapsed time (clamped to 0.1 s)
    std::string assetsDir;             // the folder holding textures/, audio/ (generated assets)
    std::string fontPath = defaultFontPath;
    Roles roles;                       // the scene objects the view and the keys work on
    std::string displayFontPath = defaultDisplayFontPath;

    // Whether frames keep to the display's refresh (vsync, and sleeping where vsync does
    // not wait). A screenshot, or a fixed number of frames at a fixed step (a test, a
    // measurement), runs as fast as it can.
    bool paced() const { return screenshotPath.empty() && !(fixedDt > 0 && frames > 0); }
};

// The window device as the application sees it when it loads the device's module at run
// time (app/WindowModule.h): the platform services and the frame loop, through virtual
// calls only, so the application links nothing of SDL. The module's Window is the one
// implementation (device/window/Window.h).
class WindowDevice {
public:
    virtual ~WindowDevice() = default;
    virtual bool open(const WindowOptions& options, std::string* error) = 0;
    virtual engine::AudioOut& audio() = 0;
    virtual engine::Browser& browser() = 0;
    virtual engine::AdService& ads() = 0;
    // The frame loop on this device (device/window/WindowLoop.h).
    virtual int run(engine::Runtime& runtime, const WindowOptions& options) = 0;

    engine::DeviceServices services() { return {ads(), browser(), audio()}; }
};

// The module's one entry point, looked up by this name: a new device (the caller deletes it).
extern "C" using CreateWindowDevice = WindowDevice*(engine::Log& log);
inline constexpr const char* createWindowDeviceSymbol = "dropshaftCreateWindowDevice";

}  // namespace device
