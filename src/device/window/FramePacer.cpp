#include "device/window/FramePacer.h"

#include <thread>

namespace device {

FramePacer::FramePacer(int refreshHz)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
          1.0 / static_cast<double>(refreshHz > 0 ? refreshHz : unknownRefresh)))) {}

FramePacer::Clock::duration FramePacer::delayAfterFrame(Clock::time_point now) {
    due_ = started_ ? due_ + period_ : now + period_;
    started_ = true;
    if (due_ <= now) {
        // Late: the next frame is due a period from now, not at once.
        if (now - due_ >= period_) due_ = now;
        return Clock::duration::zero();
    }
    return due_ - now;
}

void FramePacer::pace() {
    const auto delay = delayAfterFrame(Clock::now());
    if (delay > Clock::duration::zero()) std::this_thread::sleep_for(delay);
}

}  // namespace device
