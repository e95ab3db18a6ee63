#pragma once
// Screen: the scene's UI at one screen shape, through the window's own layout and pointer
// rules (device::UiLayout and device::UiInput, which need no window): what is drawn on top
// takes the tap. It taps buttons where the player sees them and finds what a player would
// call a layout fault.
#include <string>
#include <vector>

#include "device/UiInput.h"
#include "device/UiLayout.h"
#include "support/Harness.h"

namespace content {

struct Shape {
    const char* name;
    int width, height;  // window pixels
};
// The shapes every panel is checked at: 3:4 to 9:21 upright, and a landscape desktop window
// (which plays in a 9:16 column).
const std::vector<Shape>& shapes();

class Screen {
public:
    Screen(support::Harness& h, const Shape& shape);

    const device::Canvas& canvas() const { return canvas_; }

    // A tap at the centre of the named button, then two frames; false (with a test failure
    // naming what took the tap) when the tap does not reach it.
    bool tap(const std::string& name);
    // Whether a tap at the centre of the named element would press it.
    bool reaches(const std::string& name);
    // A tap at a point of the canvas, then two frames.
    void tapAt(float x, float y);
    device::CanvasRect rectOf(const std::string& name);

    // Every fault of the UI as it stands: a bound control that a tap at its centre does not
    // reach although nothing covers it on purpose (a veil, a lock, a block); a control under
    // 140 units or outside the canvas; elements that overlap where they must not; a text
    // wider than its rectangle or spilling over a frame.
    std::vector<std::string> faults();

private:
    void layout();
    std::vector<std::string> reachFaults();
    std::vector<std::string> overlapFaults();

    support::Harness& h_;
    device::Canvas canvas_;
    device::UiInput input_;
};

}  // namespace content
