/*
 * Chooses the window's opening size from plain numbers and carries its geometry to and from the
 * settings. A size with a zero or negative side counts as absent, which is also how missing
 * settings read.
 */
#include "device/window/WindowSize.h"

#include <algorithm>

namespace device {

namespace {

constexpr int largestSide = 16384;

bool given(PixelSize s) { return s.width > 0 && s.height > 0; }

// Bounds a stored size on both sides, so a damaged setting cannot open a tiny or enormous window.
bool readable(PixelSize s) {
    return s.width >= minimumWindowSize.width && s.height >= minimumWindowSize.height && s.width <= largestSide &&
           s.height <= largestSide;
}

bool fitsIn(PixelSize s, PixelSize area) { return s.width <= area.width && s.height <= area.height; }

// The largest 9:16 size (whole multiples of 9 x 16 pixels, so exactly 9:16) within 90 % of
// the area's height and width.
PixelSize fitted(PixelSize area) {
    // For a 1920 x 1040 area, height allows 936 / 16 = 58 steps and width 1728 / 9 = 192; the
    // smaller gives 522 x 928.
    const int steps = std::min(area.height * 9 / 10 / 16, area.width * 9 / 10 / 9);
    return {std::max(steps * 9, minimumWindowSize.width), std::max(steps * 16, minimumWindowSize.height)};
}

}  // namespace

PixelSize firstWindowSize(PixelSize workArea, PixelSize stored, PixelSize requested) {
    // A requested size is taken as it is, without the limits below.
    if (given(requested)) return requested;
    const bool areaKnown = given(workArea);
    if (readable(stored) && (!areaKnown || fitsIn(stored, workArea))) return stored;
    return areaKnown ? fitted(workArea) : fallbackWindowSize;
}

WindowGeometry readWindowGeometry(const engine::Settings& settings) {
    return {{settings.getInt("windowWidth"), settings.getInt("windowHeight")},
            settings.getInt("windowMaximized") != 0,
            settings.getInt("windowFullscreen") != 0};
}

void storeWindowGeometry(engine::Settings& settings, const WindowGeometry& geometry) {
    // Unchanged geometry causes no writes to the settings.
    if (readWindowGeometry(settings) == geometry) return;
    settings.setInt("windowWidth", geometry.size.width);
    settings.setInt("windowHeight", geometry.size.height);
    settings.setInt("windowMaximized", geometry.maximized ? 1 : 0);
    settings.setInt("windowFullscreen", geometry.fullscreen ? 1 : 0);
}

}  // namespace device
