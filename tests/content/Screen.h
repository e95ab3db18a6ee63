#pragma once
// Screen: the scene's UI at one screen shape, through the window's own layout and pointer
// rules (device::UiLayout and device::UiInput, which need no window): what is drawn on top
// takes the tap. It taps buttons where the player sees them and finds what a player would
// call a layout fault.
#include <optional>
#include <string>
#include <vector>

#include "device/layout/UiInput.h"
#include "device/layout/UiLayout.h"
#include "support/Harness.h"

namespace content {

// Effect layers are the objects tagged "Effect": transient decoration such as score
// pop-ups, the crash flash, the landing sparks and grade word, and NEW BEST on the
// level-complete card. An effect is never an overlap fault, whatever it lies over or under;
// it is still checked for fitting its rectangle and the screen, and coveredBy tells what
// texts and controls a given effect hides.
inline constexpr const char* effectTag = "Effect";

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
    // Where the glyphs of the named element's text lie; none when it shows no text.
    std::optional<device::CanvasRect> glyphsOf(const std::string& name);
    // The square on the canvas around where the player sees the named object's centre, a
    // sphere of `radius` world units seen from the "Main Camera"; none when it is behind
    // the camera or the scene has no camera.
    std::optional<device::CanvasRect> seen(const std::string& name, float radius);

    // Every fault of the UI as it stands: a bound control that a tap at its centre does not
    // reach although nothing covers it on purpose (a veil, a lock, a block); a control under
    // 140 units or outside the canvas; elements that overlap where they must not; a text
    // wider than its rectangle or spilling over a frame, or under 11 CSS px on a phone 390 px
    // wide.
    std::vector<std::string> faults();
    // The texts and controls on screen, effects aside, that the named element (its glyphs,
    // if it shows a text) lies on.
    std::vector<std::string> coveredBy(const std::string& name);
    // The texts and controls on screen, effects and `except` aside, that meet `area`.
    std::vector<std::string> lyingOn(const device::CanvasRect& area, const std::string& except = "");

private:
    void layout();
    std::vector<std::string> reachFaults();
    std::vector<std::string> overlapFaults();

    support::Harness& h_;
    device::Canvas canvas_;
    device::UiInput input_;
};

}  // namespace content
