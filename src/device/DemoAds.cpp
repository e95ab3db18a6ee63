/*
 * Plays a simulated ad on a clock that only advance() moves. show() starts the ad, advance() or
 * skip() ends it, and the result waits in a queue until deliver() runs the callback. The listener
 * is called directly at the start and the end instead.
 */
#include "device/DemoAds.h"

#include <cmath>

namespace device {

void DemoAds::initialise(const std::string&, bool testMode) {
    // A repeated call can change the test mode but does not restart the wait for readiness.
    if (!initialised_) sinceInitialise_ = 0;
    initialised_ = true;
    testMode_ = testMode;
}

bool DemoAds::isReady(const std::string& placement) {
    return initialised_ && !placement.empty() && !showing_ && sinceInitialise_ >= readyAfter;
}

void DemoAds::show(const std::string& placement, Callback onResult) {
    // A refused request, such as one made during another ad, queues its own failure and leaves the
    // running ad alone.
    if (!isReady(placement)) {
        results_.emplace_back(std::move(onResult), engine::ShowResult::Failed);
        return;
    }
    showing_ = true;
    shownFor_ = 0;
    current_ = std::move(onResult);
    if (listener_) listener_(true);
}

void DemoAds::deliver() {
    std::vector<std::pair<Callback, engine::ShowResult>> due;
    // Taking the queue first lets a callback call show() safely: a failure it causes lands in
    // results_ and waits for the next delivery.
    due.swap(results_);
    for (auto& [callback, result] : due)
        if (callback) callback(result);
}

void DemoAds::advance(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    sinceInitialise_ += dt;
    if (!showing_) return;
    shownFor_ += dt;
    if (shownFor_ >= length) end(engine::ShowResult::Finished);
}

void DemoAds::skip() {
    if (skippable()) end(engine::ShowResult::Skipped);
}

void DemoAds::end(engine::ShowResult result) {
    showing_ = false;
    results_.emplace_back(std::move(current_), result);
    current_ = nullptr;
    if (listener_) listener_(false);
}

CanvasRect DemoAds::skipButton(const Canvas& canvas) {
    return {Canvas::width - 360, canvas.height - 200, 300, 120};
}

void DemoAds::pointerUp(const Canvas& canvas, float x, float y) {
    if (skippable() && skipButton(canvas).contains(x, y)) skip();
}

void DemoAds::draw(UiPainter& painter, const Canvas& canvas) const {
    if (!showing_) return;
    const CanvasRect all = canvas.rect();
    painter.rect(all, {0.05f, 0.05f, 0.08f, 1});
    const float middle = canvas.height / 2;
    painter.text("Ad", 160, {0, middle + 200, Canvas::width, 200}, engine::UIText::Align::Center, {1, 1, 1, 1});
    // Rounded up, so 3.2 seconds into the ad the remaining 1.8 shows as 2.
    const int secondsLeft = static_cast<int>(std::ceil(length - shownFor_));
    painter.text(std::to_string(secondsLeft > 0 ? secondsLeft : 0), 220, {0, middle - 150, Canvas::width, 300},
                 engine::UIText::Align::Center, {1, 0.85f, 0.3f, 1});
    if (testMode_)
        painter.text("test mode", 56, {0, middle - 350, Canvas::width, 100}, engine::UIText::Align::Center,
                     {0.7f, 0.7f, 0.7f, 1});
    if (skippable()) {
        const CanvasRect button = skipButton(canvas);
        painter.rect(button, {1, 1, 1, 0.9f});
        painter.text("Skip", 64, button, engine::UIText::Align::Center, {0.05f, 0.05f, 0.08f, 1});
    }
}

}  // namespace device
