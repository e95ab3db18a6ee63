// The SDL side of the window's frame loop. SDL's events become the plain calls of
// the frame driver and its controls; then one frame, the swap, and the pacing. Each frame
// waits for the one before it to be drawn, so a swap that does not wait (offscreen, some
// compositors) cannot pile up frames faster than the GPU draws them.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>

#include "device/window/WindowLoop.h"

#include "device/FrameDriver.h"
#include "device/Gl.h"
#include "device/window/FramePacer.h"
#include "device/window/Screenshot.h"
#include "device/window/Window.h"

namespace device {

namespace {

// The handler does nothing but set this flag, about all a signal handler may safely do; run()
// polls it before each frame and between its waits in the background.
volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }

// Scancodes name physical key positions, so W, A, S and D stay in the same place on other keyboard
// layouts.
Key keyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_UP: return Key::Jump;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        default: return Key::Other;
    }
}

PadButton padButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
        default: return PadButton::Other;
    }
}

// Sint16 reaches one step further down than up: -32768 / 32767 is about -1.00003, which the max
// brings back to -1.
float axisValue(Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

// The game controllers plugged in, by their instance id: opened as they come, closed as
// they go or when the loop ends.
class Controllers {
public:
    ~Controllers() {
        for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    }
    void openPresent() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
    }
    void open(int deviceIndex) {
        // SDL also queues an "added" event for pads present at start, so a pad opened by
        // openPresent() comes here again. SDL counts opens, and a second one would need a second
        // close; the instance id, unlike the device index, stays with the pad while it is plugged
        // in.
        if (!SDL_IsGameController(deviceIndex) || open_.count(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
        if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
            open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
    }
    // A removed device that was never opened here has no entry and is passed over.
    void close(SDL_JoystickID id) {
        const auto it = open_.find(id);
        if (it == open_.end()) return;
        SDL_GameControllerClose(it->second);
        open_.erase(it);
    }

private:
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

// The window's own display mode comes first, then the current mode of the display it is on. 0
// means the rate is unknown, which SDL itself also reports as 0.
int refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
    return 0;
}

// The previous frame's GPU work: waited for before the next frame is submitted.
class FrameFence {
public:
    ~FrameFence() { wait(); }
    // Called once the frame's commands are issued. Waiting first means at most one fence exists,
    // so none is overwritten without being deleted.
    void mark() {
        wait();
        fence_ = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    void wait() {
        if (!fence_) return;
        // The flush bit sends the queued commands to the GPU; without it the fence could sit
        // unsent and the wait run to its timeout. The result is not looked at: after a timeout the
        // loop simply goes on.
        gl::ClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);  // at most a second
        gl::DeleteSync(fence_);
        fence_ = nullptr;
    }

private:
    GLsync fence_ = nullptr;
};

// Holds references to the window, runtime and options, so all three must outlive it. The fence's
// destructor makes GL calls, so the context must still exist then.
class WindowLoop {
public:
    // Dereferences the window's drawing objects, so the window must already be open; runWindow()
    // checks that first.
    WindowLoop(Window& window, engine::Runtime& runtime, const WindowOptions& options)
        : device_(window),
          runtime_(runtime),
          options_(options),
          driver_(runtime,
                  {window.demoAds, *window.drawing.textures, *window.drawing.scene, *window.drawing.painter,
                   window.mixer},
                  {options.fixedDt, !options.screenshotPath.empty(), options.roles}),
          pacer_(refreshRate(window.window())) {}

    int run();

private:
    void handle(const SDL_Event& e);
    void key(const SDL_KeyboardEvent& e, bool down);
    void windowEvent(const SDL_WindowEvent& e);
    void mouse(PointerPhase phase, int x, int y);
    void controller(const SDL_Event& e);
    bool screenshot(int frame, int frames);
    float elapsed();

    Window& device_;
    engine::Runtime& runtime_;
    const WindowOptions& options_;
    FrameDriver driver_;
    FramePacer pacer_;
    FrameFence fence_;
    Controllers controllers_;
    // SDL reports one axis per event while the pad takes both together, so the last value of each
    // is kept.
    float stickX_ = 0, stickY_ = 0;
    bool running_ = true;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Each round goes: events, background wait, the wait for the previous frame's GPU work, draw,
// screenshot, swap, fence, pacing. Returns 0, or 1 when the screenshot could not be written.
int WindowLoop::run() {
    const auto oldInt = std::signal(SIGINT, onStopSignal);
    const auto oldTerm = std::signal(SIGTERM, onStopSignal);
    // Clears a stop left over from an earlier run in the same process, which would end this one
    // before its first frame.
    stopSignal = 0;
    controllers_.openPresent();
    // 0 means no limit. A screenshot without a frame count draws one frame: path set and frames 0
    // gives 1, path set and frames 30 gives 30.
    const int frames = options_.frames > 0 ? options_.frames : (options_.screenshotPath.empty() ? 0 : 1);
    const bool paced = options_.paced();
    int status = 0;
    for (int frame = 0; running_ && (frames == 0 || frame < frames); ++frame) {
        // Audio waits until the first frame has been shown, so a run of a single frame does not
        // open it.
        if (frame == 1) device_.openAudio();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        // Nothing is drawn in the background. The wait ends at least every 100 ms, so a stop
        // signal is noticed even when no event arrives.
        while (running_ && driver_.background() && !stopSignal)
            if (SDL_WaitEventTimeout(&e, 100)) handle(e);
        if (stopSignal || !running_) break;
        fence_.wait();
        int width = 0, height = 0;
        device_.drawableSize(&width, &height);
        driver_.frame(elapsed(), width, height);
        // Taken before the swap, because the back buffer's content is undefined after it.
        if (!screenshot(frame, frames)) status = 1;
        SDL_GL_SwapWindow(device_.window());
        fence_.mark();
        // No pacing after the last frame. With frames at 0 the comparison always holds, so an
        // endless run is paced every time.
        if (paced && frame + 1 != frames) pacer_.pace();
    }
    fence_.wait();
    // The window's geometry is stored before the quit hooks run. The old signal handlers come back
    // only after those hooks, so a second Ctrl+C meanwhile just sets the flag instead of killing
    // the process.
    device_.storeGeometry();
    runtime_.quit();
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    return status;
}

// Each call restarts the measurement, so it belongs once in a frame; a second call would return
// almost nothing. Time spent waiting in the background is included in the next result.
float WindowLoop::elapsed() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<float> seconds = now - last_;
    last_ = now;
    return seconds.count();
}

// Acts on the last frame only (frame 2 of 3) and returns true on the others, so false means just a
// failed write.
bool WindowLoop::screenshot(int frame, int frames) {
    if (options_.screenshotPath.empty() || frame + 1 != frames) return true;
    int width = 0, height = 0;
    device_.drawableSize(&width, &height);
    std::string error;
    if (!writeScreenshot(options_.screenshotPath, width, height, &error)) {
        runtime_.log().warning("screenshot: " + error);
        return false;
    }
    runtime_.log().info("screenshot written to " + options_.screenshotPath);
    return true;
}

void WindowLoop::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: running_ = false; break;
        case SDL_APP_WILLENTERBACKGROUND: driver_.toBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: driver_.toForeground(); break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        case SDL_KEYDOWN: key(e.key, true); break;
        case SDL_KEYUP: key(e.key, false); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also turn touches into mouse events. Those are dropped here, as the finger
            // events already report them; the finger cases below drop the reverse, touches made
            // from the mouse.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouse(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only as a drag, with the left button held; hovering is not passed on.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            mouse(PointerPhase::Move, e.motion.x, e.motion.y);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: controller(e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            // The mask keeps the low 47 bits of SDL's signed 64-bit id, so the result is never
            // negative: -1 becomes 0x7FFFFFFFFFFF. Finger positions are already fractions of the
            // window, the form mouse() computes.
            driver_.controls().pointer(static_cast<UiInput::PointerId>(e.tfinger.fingerId & 0x7FFFFFFFFFFF), phase,
                                       e.tfinger.x, e.tfinger.y);
            break;
        }
        default: break;
    }
}

void WindowLoop::controller(const SDL_Event& e) {
    Gamepad& pad = driver_.controls().pad();
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            controllers_.open(e.cdevice.which);  // a device index
            pad.connected();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            controllers_.close(e.cdevice.which);  // an instance id
            // An unplugged pad sends no event that centres its stick, so a held direction would
            // otherwise remain in these values.
            stickX_ = stickY_ = 0;
            pad.disconnected();
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Other axes, such as the right stick and the triggers, leave the switch without
            // resending the stick.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = axisValue(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = axisValue(e.caxis.value);
            else break;
            pad.stick(stickX_, stickY_);
            break;
        // handle() forwards five event types, so only button down and button up get here.
        default: pad.button(padButtonOf(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN); break;
    }
}

void WindowLoop::mouse(PointerPhase phase, int x, int y) {
    // SDL gives the mouse in window points, which may differ from the drawable's pixels.
    int w = 0, h = 0;
    SDL_GetWindowSize(device_.window(), &w, &h);
    // Position becomes a fraction of the window: x = 135 in a width of 540 gives 0.25. The check
    // avoids dividing by zero.
    if (w > 0 && h > 0)
        driver_.controls().pointer(UiInput::mouse, phase, static_cast<float>(x) / static_cast<float>(w),
                                   static_cast<float>(y) / static_cast<float>(h));
}

void WindowLoop::key(const SDL_KeyboardEvent& e, bool down) {
    // Without this, holding F11 or F3 would toggle again at every auto-repeat.
    if (e.repeat) return;
    if (down && e.keysym.scancode == SDL_SCANCODE_F11) device_.setFullscreen(!device_.fullscreen());
    if (down && e.keysym.scancode == SDL_SCANCODE_F3) driver_.toggleStats();
    driver_.controls().key(keyOf(e.keysym.scancode), down);
}

void WindowLoop::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: driver_.focusLost(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: driver_.focusGained(); break;
        case SDL_WINDOWEVENT_MINIMIZED: driver_.toBackground(); break;
        case SDL_WINDOWEVENT_RESTORED: driver_.toForeground(); break;
        // SDL sends this for every size change, including those the program makes itself, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED: device_.windowResized(); break;
        default: break;
    }
}

}  // namespace

int runWindow(Window& window, engine::Runtime& runtime, const WindowOptions& options) {
    // The quit hooks run on this path too, though no frame was drawn.
    if (!window.isOpen()) {
        runtime.log().warning("the window is not open");
        runtime.quit();
        return 1;
    }
    WindowLoop loop(window, runtime, options);
    return loop.run();
}

}  // namespace device
