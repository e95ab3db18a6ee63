#pragma once
// The window device: an SDL window with an OpenGL ES 3 view of the scene and its UI, the
// mixer, the system's web opener and the demo advertising service. The module makes one;
// the application sees its WindowDevice face only, the frame loop and the device's own
// tests the whole of it.
#include <memory>
#include <string>

#include "device/DemoAds.h"
#include "device/Drawing.h"
#include "device/window/MixerAudio.h"
#include "device/window/SdlBrowser.h"
#include "device/window/WindowDevice.h"
#include "device/window/WindowSize.h"

struct SDL_Window;
typedef void* SDL_GLContext;  // as SDL declares it

namespace device {

class Window : public WindowDevice {
public:
    explicit Window(engine::Log& log);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // SDL, the window, the GL context and the drawing parts (the mixer opens after the
    // first frame is shown); false with *error.
    bool open(const WindowOptions& options, std::string* error) override;
    engine::AudioOut& audio() override { return mixer; }
    engine::Browser& browser() override { return opener; }
    engine::AdService& ads() override { return demoAds; }
    int run(engine::Runtime& runtime, const WindowOptions& options) override;

    // The audio device, once: the frame loop opens it after the first frame is shown, so the
    // menu is not kept waiting for the mixer (sources asked to play before then start now).
    void openAudio();
    bool isOpen() const { return context_ != nullptr; }
    SDL_Window* window() const { return window_; }
    // The size of the drawing surface in pixels (may differ from the window's on high-DPI screens).
    void drawableSize(int* width, int* height) const;
    // Out of full screen the window comes back to its size before it (unless maximised).
    void setFullscreen(bool fullscreen);
    bool fullscreen() const;
    // The window's size changed: remembered when it is neither maximised nor full screen.
    void windowResized();
    // The window's size and state into the stored settings, for the next launch.
    void storeGeometry();

    engine::Log& log;
    MixerAudio mixer;
    SdlBrowser opener;
    DemoAds demoAds;
    Drawing drawing;

private:
    bool createWindow(const WindowOptions& options, bool es, std::string* error);
    void closeWindow();

    bool sdlStarted_ = false;
    bool audioTried_ = false;
    std::string audioFolder_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    engine::Settings* settings_ = nullptr;
    PixelSize normalSize_;
};

}  // namespace device
