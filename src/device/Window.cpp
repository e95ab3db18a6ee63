/*
 * Brings up SDL, a window with its GL context, the drawing and, as a separate step, the audio, and
 * takes them down in the reverse order. WindowPlatform is a thin front that owns a Device and
 * passes its calls on. Opening tries OpenGL ES first and desktop OpenGL second, and tells the gl
 * layer which one it got. Audio may fail without stopping the game, while a failure in the other
 * steps makes open() return false.
 */
#include "device/Window.h"

#include <SDL.h>

#include <algorithm>

#include "device/Device.h"
#include "device/Gl.h"

namespace device {

// ---- WindowPlatform

WindowPlatform::WindowPlatform(engine::Log& log) : device_(std::make_unique<Device>(log)) {}
// Defined here because unique_ptr needs the complete Device type to delete it.
WindowPlatform::~WindowPlatform() = default;

bool WindowPlatform::open(const WindowOptions& options, std::string* error) { return device_->open(options, error); }
engine::AudioOut& WindowPlatform::audio() { return device_->audio; }
engine::Browser& WindowPlatform::browser() { return device_->browser; }
engine::AdService& WindowPlatform::ads() { return device_->ads; }
int WindowPlatform::run(engine::Runtime& runtime, const WindowOptions& options) {
    return runWindow(*this, runtime, options);
}

// ---- Device

Device::Device(engine::Log& l) : log(l), audio(l), browser(l) {
    // The callback keeps this Device's address, so the object must not move while ads can still
    // call it.
    ads.onShowing([this](bool showing) { audio.setSilenced(showing); });
}

Device::~Device() {
    audio.close();
    // GL objects can only be deleted while their context exists, so the drawing closes before the
    // window.
    drawing.close();
    closeWindow();
    if (sdlStarted_) SDL_Quit();
}

bool Device::open(const WindowOptions& options, std::string* error) {
    if (isOpen()) return true;
    // The frame loop handles SIGINT and SIGTERM itself, so the quit hooks always run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        *error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Set before anything else can fail, so the destructor shuts SDL down even when no window is
    // made.
    sdlStarted_ = true;
    std::string esProblem, desktopProblem;
    // Each attempt keeps its own message: the first is logged if the second succeeds, and both are
    // reported if neither does.
    if (!createWindow(options, true, &esProblem)) {
        if (!createWindow(options, false, &desktopProblem)) {
            *error = "no OpenGL ES 3.0 context (" + esProblem + ") and no OpenGL 3.3 one (" + desktopProblem + ")";
            return false;
        }
        log.info("OpenGL ES 3.0 is not available (" + esProblem + "); drawing with OpenGL 3.3");
    }
    // Acts on the current context, which createWindow() has just set; 1 waits for the display's
    // refresh, 0 does not wait.
    SDL_GL_SetSwapInterval(options.paced() ? 1 : 0);

    const FontFiles fonts{options.fontPath, options.assetsDir + "/" + bakedFontFile, options.displayFontPath,
                          options.assetsDir + "/" + bakedDisplayFontFile};
    if (!drawing.open(log, options.assetsDir, fonts, error)) return false;
    audioFolder_ = options.assetsDir + "/audio";
    return true;
}

// Tries once, whatever the outcome. It relies on open() having set the audio folder.
void Device::openAudio() {
    if (audioTried_) return;
    audioTried_ = true;
    std::string problem;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) problem = SDL_GetError();
    else audio.open(audioFolder_, &problem);
    // One test covers both failures, the subsystem's and the output's, since either leaves the
    // audio closed.
    if (!audio.isOpen()) log.warning("audio is not available (" + problem + "); playing silently");
}

bool Device::createWindow(const WindowOptions& options, bool es, std::string* error) {
    // SDL keeps attributes between windows, so the second attempt would otherwise inherit those of
    // the first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Zero or less selects the default before clamping: 0 gives 540, whereas 20 gives 64.
    const int width = std::clamp(options.width > 0 ? options.width : 540, 64, 16384);
    const int height = std::clamp(options.height > 0 ? options.height : 960, 64, 16384);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Dropshaft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    std::string missing;
    if (!window_ || !context_) {
        *error = SDL_GetError();
    } else if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        *error = SDL_GetError();
    } else if (!gl::load(&missing)) {
        *error = "the driver lacks " + missing;
    } else {
        gl::setEs(es);
        return true;
    }
    // Drops whatever was made, so the next attempt starts without a window; the error text was
    // copied before these calls could change it.
    closeWindow();
    return false;
}

// Nulling both pointers makes a repeated call harmless, as when the destructor follows a failed
// attempt.
void Device::closeWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

// In pixels, which can outnumber the window's own units on a high-density display.
void Device::drawableSize(int* width, int* height) const { SDL_GL_GetDrawableSize(window_, width, height); }

void Device::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool Device::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

}  // namespace device
