#pragma once
// The window's size and state between launches, and the size it first opens at. Plain
// arithmetic and stored settings, no SDL: the window device asks the screen for its work
// area and applies what these give.
#include <string>

#include "engine/services/Settings.h"

namespace device {

struct PixelSize {
    int width = 0, height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Below this the menu's texts are no longer readable.
inline constexpr PixelSize minimumWindowSize{270, 480};
// Without a known work area or stored size: the phone's portrait 9:16.
inline constexpr PixelSize fallbackWindowSize{540, 960};

// The window's first size: `requested` (--size) when given; else `stored`, the size it had
// when last closed, while it is readable and still fits the work area; else the largest
// 9:16 size within 90 % of the work area's height and width, never below the minimum. A
// zero size means "not given" or "not known".
PixelSize firstWindowSize(PixelSize workArea, PixelSize stored, PixelSize requested);

// What the window keeps in the stored settings when it closes: its size out of full screen
// and maximised (the size F11 and a restore come back to), and whether it was either.
struct WindowGeometry {
    PixelSize size;
    bool maximized = false;
    bool fullscreen = false;
    bool operator==(const WindowGeometry&) const = default;
};

// "windowWidth", "windowHeight", "windowMaximized", "windowFullscreen"; missing keys read
// as zero (nothing stored).
WindowGeometry readWindowGeometry(const engine::Settings& settings);
void storeWindowGeometry(engine::Settings& settings, const WindowGeometry& geometry);

}  // namespace device
