/*
 * Opens an SDL window with a GL context, hands it to the frame loop and takes it all down again.
 * open tries OpenGL ES 3.0, then desktop OpenGL 3.3, and opens the drawing parts once a context is
 * current. Sound waits for openAudio, which uses the folder open has stored. Meanwhile
 * windowResized keeps the last ordinary size in normalSize_, which setFullscreen restores and
 * storeGeometry saves.
 */
#include "device/window/Window.h"

#include <SDL.h>

#include <algorithm>

#include "device/Gl.h"
#include "device/window/WindowLoop.h"

namespace device {

Window::Window(engine::Log& l) : log(l), mixer(l), opener(l) {}

Window::~Window() {
    // The mixer closes while SDL's audio is still up, and the drawing parts before the context
    // they were opened on is deleted.
    mixer.close();
    drawing.close();
    closeWindow();
    if (sdlStarted_) SDL_Quit();
}

int Window::run(engine::Runtime& runtime, const WindowOptions& options) { return runWindow(*this, runtime, options); }

bool Window::open(const WindowOptions& options, std::string* error) {
    if (isOpen()) return true;
    // The frame loop handles SIGINT and SIGTERM itself, so the quit hooks always run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Only what the window cannot do without starts here; controllers and audio start separately,
    // since their failure is merely logged.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        *error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Noted at once, so the destructor shuts SDL down even if a later step fails.
    sdlStarted_ = true;
    std::string esProblem, desktopProblem;
    if (!createWindow(options, true, &esProblem)) {
        if (!createWindow(options, false, &desktopProblem)) {
            *error = "no OpenGL ES 3.0 context (" + esProblem + ") and no OpenGL 3.3 one (" + desktopProblem + ")";
            return false;
        }
        log.info("OpenGL ES 3.0 is not available (" + esProblem + "); drawing with OpenGL 3.3");
    }
    // The swap interval belongs to the current context, so it can be set only after createWindow;
    // 1 waits for the display's refresh, 0 does not wait.
    SDL_GL_SetSwapInterval(options.paced() ? 1 : 0);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log.info(std::string("game controllers are not available (") + SDL_GetError() + ")");

    const FontFiles fonts{options.fontPath, options.assetsDir + "/" + bakedFontFile, options.displayFontPath,
                          options.assetsDir + "/" + bakedDisplayFontFile};
    if (!drawing.open(log, options.assetsDir, fonts, error)) return false;
    audioFolder_ = options.assetsDir + "/audio";
    return true;
}

void Window::openAudio() {
    if (audioTried_) return;
    // Set before trying, so a failure is logged once and not retried.
    audioTried_ = true;
    std::string problem;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) problem = SDL_GetError();
    else mixer.open(audioFolder_, &problem);
    if (!mixer.isOpen()) log.warning("audio is not available (" + problem + "); playing silently");
}

bool Window::createWindow(const WindowOptions& options, bool es, std::string* error) {
    // Clears what an earlier attempt asked for. The attributes must be set before the window is
    // created, which is why each attempt makes a window of its own.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // --size wins; else the window opens as it was closed, or fitting the screen.
    const PixelSize requested{std::clamp(options.width, 0, 16384), std::clamp(options.height, 0, 16384)};
    // Both sides must be given: 800 by 0 does not count as sized, so the stored full-screen and
    // maximised states still apply below.
    const bool sized = requested.width > 0 && requested.height > 0;
    const WindowGeometry stored = options.settings ? readWindowGeometry(*options.settings) : WindowGeometry{};
    SDL_Rect area{};
    // Stays zero by zero when SDL cannot tell the usable area.
    const PixelSize workArea = SDL_GetDisplayUsableBounds(0, &area) == 0 ? PixelSize{area.w, area.h} : PixelSize{};
    const PixelSize size = firstWindowSize(workArea, stored.size, requested);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen || (!sized && stored.fullscreen)) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!sized && stored.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    window_ = SDL_CreateWindow("Dropshaft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (window_) {
        // The minimum never exceeds the opening size, as SDL would enlarge the window to meet it:
        // a 200-wide request under a larger minimum sets the minimum to 200.
        SDL_SetWindowMinimumSize(window_, std::min(size.width, minimumWindowSize.width),
                                 std::min(size.height, minimumWindowSize.height));
        context_ = SDL_GL_CreateContext(window_);
    }
    std::string missing;
    if (!window_ || !context_) {
        *error = SDL_GetError();
    } else if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        *error = SDL_GetError();
    } else if (!gl::load(SDL_GL_GetProcAddress, &missing)) {
        *error = "the driver lacks " + missing;
    } else {
        gl::setEs(es);
        settings_ = options.settings;
        // Recorded even when the window opens maximised or full screen, so there is a size to
        // return to.
        normalSize_ = size;
        log.info("window " + std::to_string(size.width) + "x" + std::to_string(size.height) + " on a work area of " +
                 std::to_string(workArea.width) + "x" + std::to_string(workArea.height));
        return true;
    }
    // Removes a half-made window, so the next attempt starts from nothing.
    closeWindow();
    return false;
}

void Window::closeWindow() {
    // The context goes before its window. Nulling both makes isOpen false and a second call
    // harmless.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

void Window::drawableSize(int* width, int* height) const { SDL_GL_GetDrawableSize(window_, width, height); }

void Window::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A maximised window keeps the size the system gives it; only an ordinary one is put back to
    // normalSize_.
    if (!on && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED))
        SDL_SetWindowSize(window_, normalSize_.width, normalSize_.height);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::windowResized() {
    // In these states the size is the screen's, and storing it would lose the one to return to.
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowSize(window_, &normalSize_.width, &normalSize_.height);
}

void Window::storeGeometry() {
    if (!settings_ || !window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // A window maximised from 1280x720 is stored as 1280x720 plus the maximised flag, not at its
    // enlarged size.
    storeWindowGeometry(*settings_, {normalSize_, (flags & SDL_WINDOW_MAXIMIZED) != 0, fullscreen()});
}

}  // namespace device
