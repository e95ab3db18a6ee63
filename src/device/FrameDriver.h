#pragma once
// One frame of the game on a GL device, whatever the window system: the frame time, the
// ad's clock, the runtime frame, and the drawing into the play area (the 3D view, the UI,
// the ad over them) through the runtime's frame observer; and the life of the window
// (focus, background) as the game should feel it; an ad on the screen silences the game.
// The device owns the loop:
//
//   FrameDriver driver(runtime, parts, {fixedDt, unattended});
//   while (running) {
//       ... feed driver.controls() and driver.focusLost() etc. from the window's events ...
//       if (!driver.background()) driver.frame(elapsedSeconds, drawableWidth, drawableHeight);
//       ... present, pace ...
//   }
//   driver.end();  // the quit hooks
#include "device/Controls.h"
#include "device/DemoAds.h"
#include "device/Roles.h"
#include "device/SceneRenderer.h"
#include "device/ScreenAudio.h"
#include "device/TextureCache.h"
#include "device/UiPainter.h"
#include "engine/core/Runtime.h"

namespace device {

struct DrawParts {
    DemoAds& ads;
    TextureCache& textures;
    SceneRenderer& scene;
    UiPainter& painter;
    ScreenAudio& audio;  // paused while the screen is away, silenced while an ad shows
};

struct FrameSettings {
    float fixedDt = 0;        // 0: the elapsed time, clamped
    bool unattended = false;  // a screenshot run: focus and background change nothing
    Roles roles;              // the objects the view and the keys work on
};

class FrameDriver {
public:
    static constexpr float maxFrameTime = 0.1f;
    static constexpr float resumeFrameTime = 1.0f / 60.0f;

    FrameDriver(engine::Runtime& runtime, DrawParts parts, FrameSettings settings);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    Controls& controls() { return controls_; }

    // Runs one frame that took `elapsed` seconds since the last, drawing into a surface of
    // this many pixels.
    void frame(float elapsed, int pixelWidth, int pixelHeight);
    // The frame time the next frame uses for `elapsed` seconds.
    float frameTime(float elapsed);

    void focusLost();
    void focusGained();
    // The game goes out of sight (minimised, a phone's home screen): paused, and saved, for
    // a program in the background may be ended without warning. No frames run until it is
    // back in the foreground.
    void toBackground();
    void toForeground();
    bool background() const { return background_; }

    // F3: the frame time, draw calls and physics steps in a corner.
    void toggleStats() { showStats_ = !showStats_; }
    int drawCalls() const { return drawCalls_; }

private:
    void draw();
    void drawFocus(const CanvasRect& button);
    void drawStats(const Canvas& canvas);

    engine::Runtime& runtime_;
    DrawParts parts_;
    FrameSettings settings_;
    Controls controls_;
    bool background_ = false;
    bool clampNext_ = false;
    bool showStats_ = false;
    bool adShown_ = false;
    float averageMs_ = 0;
    int drawCalls_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace device
