// runWindow: the window's frame loop. Events first (keys, pointers, the window's life),
// then one runtime frame, which draws through the frame observer; then the swap.
#include <SDL.h>

#include <csignal>
#include <cstdio>

#include "device/Device.h"
#include "device/Screenshot.h"
#include "device/UiInput.h"
#include "device/UiView.h"
#include "device/Window.h"
#include "engine/ui/Button.h"

namespace device {

namespace {

// A signal handler may do little more than set a flag of this type, so run() polls it between
// frames and while waiting in the background.
volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }

constexpr float maxFrameTime = 0.1f;
constexpr float resumeFrameTime = 1.0f / 60.0f;

// Scancodes name physical positions, so steering keeps its place on other keyboard layouts. Null
// means the key is not passed to the game's input.
const char* gameKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W: return "w";
        case SDL_SCANCODE_A: return "a";
        case SDL_SCANCODE_S: return "s";
        case SDL_SCANCODE_D: return "d";
        case SDL_SCANCODE_ESCAPE: return "escape";
        default: return nullptr;
    }
}

// Holds the state of one runWindow() call. run() feeds SDL events to handle(), which sorts them
// into keys, pointers and window changes, then steps the runtime, which calls draw() back.
// Pointers are tested against the layout the last draw() stored, so input refers to what was on
// the screen.
class Session {
public:
    Session(Device& device, engine::Runtime& runtime, const WindowOptions& options)
        : device_(device), runtime_(runtime), options_(options), ui_(runtime) {}

    int run();

private:
    void handle(const SDL_Event& e);
    void key(const SDL_KeyboardEvent& e, bool down);
    void windowEvent(const SDL_WindowEvent& e);
    void pointer(UiInput::PointerId id, float fx, float fy, Uint32 type);
    void pressPause();
    void lostFocus();
    void toBackground();
    void toForeground();
    float nextFrameTime();
    void draw();
    void drawStats(const Canvas& canvas);

    Device& device_;
    engine::Runtime& runtime_;
    // Kept by reference, like the device and runtime, so the caller's options must outlive the
    // session.
    const WindowOptions& options_;
    UiInput ui_;
    bool running_ = true;
    bool background_ = false;
    bool clampNext_ = false;
    bool showStats_ = false;
    bool adShown_ = false;
    Uint64 lastTick_ = 0;
    float frameTime_ = 0;
    float averageMs_ = 0;
    int drawCalls_ = 0;
    // Drawable size in pixels as of the last draw(), also used by pointer() and the screenshot.
    int width_ = 0, height_ = 0;
};

// Returns 0, or 1 when the screenshot could not be written. The previous signal handlers are put
// back at the end.
int Session::run() {
    const auto oldInt = std::signal(SIGINT, onStopSignal);
    const auto oldTerm = std::signal(SIGTERM, onStopSignal);
    // Cleared so that a signal caught in an earlier run does not end this one at once.
    stopSignal = 0;
    runtime_.setFrameObserver([this] { draw(); });
    const bool screenshot = !options_.screenshotPath.empty();
    // Zero means run until stopped. A screenshot without a frame count takes one frame; with a
    // count of 30 it is written on the thirtieth.
    const int frames = options_.frames > 0 ? options_.frames : (screenshot ? 1 : 0);
    int status = 0;
    lastTick_ = SDL_GetPerformanceCounter();
    for (int frame = 0; running_ && (frames == 0 || frame < frames); ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        // No frames run in the background. The wait ends after 100 ms at the latest, so a stop
        // signal is noticed even when no event arrives.
        while (running_ && background_ && !stopSignal)
            if (SDL_WaitEventTimeout(&e, 100)) handle(e);
        if (stopSignal || !running_) break;
        frameTime_ = nextFrameTime();
        device_.ads.advance(frameTime_);
        // Checked after advance(), which may end the ad. Pointers and keys held across the change
        // are dropped, since their releases may go to the ad or be ignored.
        if (device_.ads.showing() != adShown_) {
            adShown_ = device_.ads.showing();
            ui_.cancelAll();
            runtime_.input().releaseAll();
        }
        runtime_.frame(frameTime_);
        // Must come before the swap: the back buffer's contents are undefined after it.
        if (screenshot && frame + 1 == frames) {
            std::string error;
            if (writeScreenshot(options_.screenshotPath, width_, height_, &error)) {
                runtime_.log().info("screenshot written to " + options_.screenshotPath);
            } else {
                runtime_.log().warning("screenshot: " + error);
                status = 1;
            }
        }
        SDL_GL_SwapWindow(device_.window());
    }
    // The observer captures this session, which ends with the caller's scope, so it is removed
    // first.
    runtime_.setFrameObserver(nullptr);
    runtime_.quit();
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    return status;
}

// The average follows the measured time even with a fixed step. Otherwise a 0.5 s hitch is cut to
// 0.1 s, and the first step after focus returns to at most 1/60 s, because lastTick_ still dates
// from before the pause.
float Session::nextFrameTime() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float elapsed = static_cast<float>(now - lastTick_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    averageMs_ += (elapsed * 1000 - averageMs_) * 0.1f;
    if (options_.fixedDt > 0) return options_.fixedDt;
    float dt = std::min(elapsed, maxFrameTime);
    if (clampNext_) dt = std::min(dt, resumeFrameTime);
    clampNext_ = false;
    return dt > 0 ? dt : resumeFrameTime;
}

void Session::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: running_ = false; break;
        case SDL_APP_WILLENTERBACKGROUND: toBackground(); break;
        case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        case SDL_KEYDOWN: key(e.key, true); break;
        case SDL_KEYUP: key(e.key, false); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse event; those are skipped here, or one tap
            // would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            [[fallthrough]];
        case SDL_MOUSEMOTION: {
            // Motion counts only as a drag with the left button held.
            if (e.type == SDL_MOUSEMOTION && (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)))
                break;
            int w = 0, h = 0;
            // Mouse positions are in window units, which differ from drawable pixels on
            // high-density screens, so the fractions are taken of the window size.
            SDL_GetWindowSize(device_.window(), &w, &h);
            const int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            const int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            if (w > 0 && h > 0) pointer(UiInput::mouse, static_cast<float>(x) / w, static_cast<float>(y) / h, e.type);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // The reverse case: a touch made up from the mouse, already handled above.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // The mask keeps the low 47 bits of SDL's signed 64-bit finger id, so the value is not
            // negative before the cast.
            pointer(static_cast<UiInput::PointerId>(e.tfinger.fingerId & 0x7FFFFFFFFFFF), e.tfinger.x, e.tfinger.y,
                    e.type);
            break;
        default: break;
    }
}

void Session::pointer(UiInput::PointerId id, float fx, float fy, Uint32 type) {
    // Window fractions (y down) to canvas units (y up).
    const Canvas canvas = Canvas::forWindow(width_, height_);
    // With a canvas 1000 units high, a touch a quarter of the way down (fy 0.25) lands at y 750.
    const float x = fx * Canvas::width, y = (1 - fy) * canvas.height;
    const bool down = type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN;
    const bool up = type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP;
    // While an ad covers the screen the UI gets nothing, and the ad acts on releases alone.
    if (device_.ads.showing()) {
        if (up) device_.ads.pointerUp(canvas, x, y);
        return;
    }
    if (down) ui_.pointerDown(id, x, y);
    else if (up) ui_.pointerUp(id, x, y);
    else ui_.pointerMove(id, x, y);
}

void Session::key(const SDL_KeyboardEvent& e, bool down) {
    // Without this, holding F11 would keep flipping fullscreen.
    if (e.repeat) return;
    if (down && e.keysym.scancode == SDL_SCANCODE_F11) device_.setFullscreen(!device_.fullscreen());
    if (down && e.keysym.scancode == SDL_SCANCODE_F3) showStats_ = !showStats_;
    // Key releases are dropped here too; run() has let go of the keys when it sees the ad start,
    // so none stays down.
    if (device_.ads.showing()) return;
    if (const char* name = gameKey(e.keysym.scancode)) runtime_.input().setKey(name, down);
    if (down && e.keysym.scancode == SDL_SCANCODE_ESCAPE) pressPause();
}

void Session::windowEvent(const SDL_WindowEvent& e) {
    if (!options_.screenshotPath.empty()) return;  // unattended runs are not paused
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: lostFocus(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Only the sound resumes: nothing here undoes the pause that lostFocus() pressed.
            device_.audio.setPaused(false);
            clampNext_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED: toBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also sends this when a maximised window returns to its normal size, which is no
            // return from the background.
            if (background_) toForeground();
            break;
        default: break;
    }
}

void Session::pressPause() {
    // The pause button is shown only during play; pressing it is what the player would do.
    if (auto pause = runtime_.findActive("PauseButton"))
        if (pause->find<engine::Button>()) runtime_.press(*pause);
}

// Input is let go before the pause press, so a steering key held at that moment does not stay down
// when its release goes to another window.
void Session::lostFocus() {
    ui_.cancelAll();
    runtime_.input().releaseAll();
    pressPause();
    device_.audio.setPaused(true);
}

void Session::toBackground() {
    // Minimising and the system's background event can both arrive for one departure; the second
    // must not pause and save again.
    if (background_) return;
    background_ = true;
    lostFocus();
    // A phone may end a program in the background without warning: save now.
    runtime_.quit();
}

void Session::toForeground() {
    background_ = false;
    device_.audio.setPaused(false);
    clampNext_ = true;
}

void Session::draw() {
    // Read every frame, since resizing or fullscreen changes it.
    device_.drawableSize(&width_, &height_);
    device_.scene->draw(runtime_, width_, height_);
    const Canvas canvas = Canvas::forWindow(width_, height_);
    // Stored before drawing, so the picture and the next events' hit tests share one layout.
    ui_.setLayout(layoutUi(runtime_, canvas));
    UiPainter& painter = *device_.painter;
    painter.begin(canvas, width_, height_);
    drawUi(ui_.layout(), ui_, painter, *device_.textures);
    device_.ads.draw(painter, canvas);
    if (showStats_) drawStats(canvas);
    painter.end();
    drawCalls_ = device_.scene->drawCalls() + painter.drawCalls();
}

void Session::drawStats(const Canvas& canvas) {
    char line[128];
    std::snprintf(line, sizeof line, "%.1f ms  %d draws  %d physics", static_cast<double>(averageMs_), drawCalls_,
                  runtime_.lastPhysicsSteps());
    const CanvasRect panel{10, canvas.height - 70, 620, 60};
    device_.painter->rect(panel, {0, 0, 0, 0.6f});
    device_.painter->text(line, 36, {panel.left + 16, panel.bottom, panel.width - 16, panel.height},
                          engine::UIText::Align::Left, {0.6f, 1, 0.6f, 1});
}

}  // namespace

// Blocks until the session ends. With no open window it still runs the quit hooks before returning
// 1.
int runWindow(WindowPlatform& platform, engine::Runtime& runtime, const WindowOptions& options) {
    Device& device = platform.device();
    if (!device.isOpen()) {
        runtime.log().warning("the window is not open");
        runtime.quit();
        return 1;
    }
    Session session(device, runtime, options);
    return session.run();
}

}  // namespace device
