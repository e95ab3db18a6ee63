/*
 * Turns one tick of the device's loop into a game frame: a time step is chosen, the ad clock moves
 * on, and the runtime runs, calling back into draw() through the frame observer. The surface size
 * is stored before that call because draw() takes no arguments. Losing focus pauses game and audio
 * together, and regaining it shortens the next step so the time away is not played.
 */
#include "device/FrameDriver.h"

#include <algorithm>
#include <cstdio>

#include "device/Gl.h"
#include "device/UiView.h"

namespace device {

// The parameters are moved from first, so controls_ is built from the members parts_ and
// settings_, which must stay declared before it.
FrameDriver::FrameDriver(engine::Runtime& runtime, DrawParts parts, FrameSettings settings)
    : runtime_(runtime),
      parts_(std::move(parts)),
      settings_(std::move(settings)),
      controls_(runtime, parts_.ads, settings_.roles) {
    parts_.scene.cast(settings_.roles.camera, settings_.roles.shadowCaster);
    // The listener captures the audio object and not the driver, so it depends on the audio's
    // lifetime alone.
    parts_.ads.onShowing([&audio = parts_.audio](bool showing) { audio.setSilenced(showing); });
    runtime_.setFrameObserver([this] { draw(); });
}

// The observer holds this driver's address, so it must be cleared before the driver goes.
FrameDriver::~FrameDriver() { runtime_.setFrameObserver(nullptr); }

// Not a plain query: each call moves the average a tenth of the way to the new time and, without a
// fixed step, uses up clampNext_. A 3 s stall gives 0.1 s, or 1/60 s just after focus returns;
// zero or negative time also gives 1/60 s.
float FrameDriver::frameTime(float elapsed) {
    averageMs_ += (elapsed * 1000 - averageMs_) * 0.1f;
    if (settings_.fixedDt > 0) return settings_.fixedDt;
    float dt = std::min(elapsed, maxFrameTime);
    if (clampNext_) dt = std::min(dt, resumeFrameTime);
    clampNext_ = false;
    return dt > 0 ? dt : resumeFrameTime;
}

void FrameDriver::frame(float elapsed, int pixelWidth, int pixelHeight) {
    width_ = pixelWidth;
    height_ = pixelHeight;
    const float dt = frameTime(elapsed);
    parts_.ads.advance(dt);
    // Compared after advance(), which may itself end the ad; input held across either change is
    // let go.
    if (parts_.ads.showing() != adShown_) {
        adShown_ = parts_.ads.showing();
        controls_.releaseAll();
    }
    runtime_.frame(dt);
}

void FrameDriver::focusLost() {
    if (settings_.unattended) return;
    controls_.focusLost();
    parts_.audio.setPaused(true);
}

void FrameDriver::focusGained() {
    if (settings_.unattended) return;
    controls_.focusGained();
    parts_.audio.setPaused(false);
    clampNext_ = true;
}

void FrameDriver::toBackground() {
    if (settings_.unattended || background_) return;
    background_ = true;
    focusLost();
    runtime_.quit();
}

void FrameDriver::toForeground() {
    if (!background_) return;
    background_ = false;
    focusGained();
}

void FrameDriver::draw() {
    const PlayArea area = PlayArea::forWindow(width_, height_);
    const bool bars = !area.fillsWindow();
    // Clearing obeys the scissor box, so the test is off while the whole window goes black.
    if (bars) {
        // Black bars beside the play area; everything after draws inside it.
        gl::Disable(GL_SCISSOR_TEST);
        gl::Viewport(0, 0, width_, height_);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl::Enable(GL_SCISSOR_TEST);
        gl::Scissor(area.left, area.bottom, area.width, area.height);
    }
    // The UI's shapes are gathered first: a dark veil among them shades the 3D view's colours.
    controls_.drawn(area, layoutUi(runtime_, area.canvas));
    UiPainter& painter = parts_.painter;
    painter.begin(area.canvas, area.width, area.height, area.left, area.bottom);
    drawUi(controls_.ui().layout(), controls_.ui(), painter, parts_.textures);
    if (const auto focus = controls_.pad().focusRect()) drawFocus(*focus);
    parts_.ads.draw(painter, area.canvas);
    if (showStats_) drawStats(area.canvas);
    // Under an opaque cover (the ad's screen) the 3D view would not show: it is not drawn.
    const bool viewShows = painter.belowShade() > 0;
    if (viewShows) parts_.scene.draw(runtime_, area.width, area.height, area.left, area.bottom, painter.belowShade());
    painter.end();
    if (bars) gl::Disable(GL_SCISSOR_TEST);
    // Stored after drawStats() has run, so the corner shows the previous frame's count.
    drawCalls_ = (viewShows ? parts_.scene.drawCalls() : 0) + painter.drawCalls();
}

void FrameDriver::drawFocus(const CanvasRect& r) {
    // A ring just outside the button the game controller's A would press.
    constexpr float gap = 8, width = 10;
    constexpr engine::Color ring{1.0f, 0.82f, 0.1f, 1};
    // A 100 by 100 button at (200, 200) gets a 136 by 136 ring from (182, 182); its side bars are
    // 116 high, fitting between the top and bottom ones.
    const float left = r.left - gap - width, bottom = r.bottom - gap - width;
    const float outerWidth = r.width + 2 * (gap + width), outerHeight = r.height + 2 * (gap + width);
    UiPainter& painter = parts_.painter;
    painter.rect({left, bottom, outerWidth, width}, ring);
    painter.rect({left, r.top() + gap, outerWidth, width}, ring);
    painter.rect({left, bottom + width, width, outerHeight - 2 * width}, ring);
    painter.rect({r.right() + gap, bottom + width, width, outerHeight - 2 * width}, ring);
}

void FrameDriver::drawStats(const Canvas& canvas) {
    char line[128];
    std::snprintf(line, sizeof line, "%.1f ms  %d draws  %d physics", static_cast<double>(averageMs_), drawCalls_,
                  runtime_.lastPhysicsSteps());
    const CanvasRect panel{10, canvas.height - 70, 620, 60};
    parts_.painter.rect(panel, {0, 0, 0, 0.6f});
    parts_.painter.text(line, 36, {panel.left + 16, panel.bottom, panel.width - 16, panel.height},
                        engine::UIText::Align::Left, {0.6f, 1, 0.6f, 1});
}

}  // namespace device
