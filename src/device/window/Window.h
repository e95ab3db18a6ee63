#pragma once
// What an open window holds: the SDL window and GL context, the drawing parts and the
// platform services. Used by the frame loop; the application sees WindowDevice only.
#include <memory>
#include <string>

#include "device/DemoAds.h"
#include "device/Drawing.h"
#include "device/MixerAudio.h"
#include "device/SdlBrowser.h"
#include "device/Window.h"

struct SDL_Window;
typedef void* SDL_GLContext;  // as SDL declares it

namespace device {

class Device {
public:
    explicit Device(engine::Log& log);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // SDL, the window, the GL context and the drawing parts; false with *error.
    bool open(const WindowOptions& options, std::string* error);
    // The audio device, once: the frame loop opens it after the first frame is shown, so the
    // menu is not kept waiting for the mixer (sources asked to play before then start now).
    void openAudio();
    bool isOpen() const { return context_ != nullptr; }
    SDL_Window* window() const { return window_; }
    // The size of the drawing surface in pixels (may differ from the window's on high-DPI screens).
    void drawableSize(int* width, int* height) const;
    void setFullscreen(bool fullscreen);
    bool fullscreen() const;

    engine::Log& log;
    MixerAudio audio;
    SdlBrowser browser;
    DemoAds ads;
    Drawing drawing;

private:
    bool createWindow(const WindowOptions& options, bool es, std::string* error);
    void closeWindow();

    bool sdlStarted_ = false;
    bool audioTried_ = false;
    std::string audioFolder_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace device
