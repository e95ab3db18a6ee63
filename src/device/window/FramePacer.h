#pragma once
// Keeps frames to the display's refresh when nothing else does (no vsync: a compositor that
// ignores it, a software renderer): after each frame it says how long to sleep until the
// next one is due. With a working vsync the swap already waits and the pacer sleeps little
// or not at all. A frame that comes late starts a new schedule rather than a burst of
// catch-up frames.
#include <chrono>

namespace device {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int unknownRefresh = 60;  // frames a second when the display does not say

    // The display's refresh rate in hertz; 0 or less when unknown.
    explicit FramePacer(int refreshHz);

    Clock::duration period() const { return period_; }
    // A frame has been presented at `now`: the time to sleep before the next one.
    Clock::duration delayAfterFrame(Clock::time_point now);
    // Sleeps that long.
    void pace();

private:
    Clock::duration period_;
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace device
