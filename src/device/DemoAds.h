#pragma once
// The screens' demo advertising service. It is ready about one second after initialise;
// show() covers the screen with an "Ad" countdown of five seconds that can be skipped after
// two, then reports Finished or Skipped at the next delivery (on the game thread). Its clock
// is the screen's frame time, so fixed-step runs are repeatable.
#include <functional>
#include <string>
#include <vector>

#include "device/UiPainter.h"
#include "device/layout/UiLayout.h"
#include "engine/services/AdService.h"

namespace device {

class DemoAds : public engine::AdService {
public:
    static constexpr float readyAfter = 1.0f;
    static constexpr float length = 5.0f;
    static constexpr float skippableAfter = 2.0f;

    void initialise(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) override;
    void show(const std::string& placement, Callback onResult) override;
    void deliver() override;

    // Called with true when an ad starts covering the screen, false when it is gone.
    void onShowing(std::function<void(bool)> listener) { listener_ = std::move(listener); }
    // Moves the service's clock on; ends an ad whose time is up.
    void advance(float dt);
    bool showing() const { return showing_; }
    bool skippable() const { return showing_ && shownFor_ >= skippableAfter; }
    void skip();

    // The overlay: its Skip button, pointer releases on it, and the drawing.
    static CanvasRect skipButton(const Canvas& canvas);
    void pointerUp(const Canvas& canvas, float x, float y);
    void draw(UiPainter& painter, const Canvas& canvas) const;

private:
    void end(engine::ShowResult result);

    bool initialised_ = false;
    bool testMode_ = false;
    float sinceInitialise_ = 0;
    bool showing_ = false;
    float shownFor_ = 0;
    Callback current_;
    std::vector<std::pair<Callback, engine::ShowResult>> results_;
    std::function<void(bool)> listener_;
};

}  // namespace device
