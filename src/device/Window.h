#pragma once
// The window device: an SDL window with an OpenGL ES 3 view of the scene and its UI, the
// mixer, the system's web opener and the demo advertising service.
//
//   device::WindowPlatform platform(log);
//   platform.open(options, &error);
//   engine::Runtime runtime({log, settings, data, platform.ads(), platform.browser(), platform.audio()}, ...);
//   runtime.loadSceneNow("Menu");
//   return device::runWindow(platform, runtime, options);
#include <memory>
#include <string>

#include "device/FontAtlas.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdService.h"
#include "engine/services/AudioOut.h"
#include "engine/services/Browser.h"
#include "engine/services/Log.h"

namespace device {

struct WindowOptions {
    int width = 540, height = 960;     // portrait 9:16
    bool fullscreen = false;
    std::string screenshotPath;        // non-empty: draw `frames` frames, write a PNG, exit
    int frames = 0;                    // 0 = run until the window closes
    float fixedDt = 0;                 // 0 = real elapsed time (clamped to 0.1 s)
    std::string assetsDir;             // the folder holding textures/, audio/ (generated assets)
    std::string fontPath = defaultFontPath;
    std::string displayFontPath = defaultDisplayFontPath;

    // Whether frames keep to the display's refresh (vsync, and sleeping where vsync does
    // not wait). A screenshot, or a fixed number of frames at a fixed step (a test, a
    // measurement), runs as fast as it can.
    bool paced() const { return screenshotPath.empty() && !(fixedDt > 0 && frames > 0); }
};

class Device;

// The window device as the application sees it when it loads the device's module at run
// time (app/WindowModule.h): the platform services and the frame loop, through virtual
// calls only, so the application links nothing of SDL.
class WindowDevice {
public:
    virtual ~WindowDevice() = default;
    virtual bool open(const WindowOptions& options, std::string* error) = 0;
    virtual engine::AudioOut& audio() = 0;
    virtual engine::Browser& browser() = 0;
    virtual engine::AdService& ads() = 0;
    // runWindow on this device.
    virtual int run(engine::Runtime& runtime, const WindowOptions& options) = 0;
};

// The module's one entry point, looked up by this name: a new device (the caller deletes it).
extern "C" using CreateWindowDevice = WindowDevice*(engine::Log& log);
inline constexpr const char* createWindowDeviceSymbol = "dropshaftCreateWindowDevice";

// The window's platform services. Created and opened before the runtime, which holds
// references to them.
class WindowPlatform : public WindowDevice {
public:
    explicit WindowPlatform(engine::Log& log);
    ~WindowPlatform() override;
    WindowPlatform(const WindowPlatform&) = delete;
    WindowPlatform& operator=(const WindowPlatform&) = delete;

    // SDL, the window, its GL context; the mixer opens after the first frame is shown.
    bool open(const WindowOptions& options, std::string* error) override;
    engine::AudioOut& audio() override;
    engine::Browser& browser() override;
    engine::AdService& ads() override;
    int run(engine::Runtime& runtime, const WindowOptions& options) override;

    Device& device() { return *device_; }

private:
    std::unique_ptr<Device> device_;
};

// Runs frames until the window closes, SIGINT/SIGTERM, or options.frames ran; calls
// runtime.quit() (the onQuit hooks) on every way out; returns the process exit status.
int runWindow(WindowPlatform& platform, engine::Runtime& runtime, const WindowOptions& options);

}  // namespace device
