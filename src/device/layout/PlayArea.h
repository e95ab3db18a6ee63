#pragma once
// The part of the window the game plays in. A phone-shaped window is filled; a wider one
// (a tablet turned sideways, a desktop window) keeps a centred 9:16 column with bars at the
// sides, and a narrower one than 9:21 a 9:21 band with bars above and below, so the UI is
// never laid out on a shape the scenes were not made for. The 3D view, the UI canvas and
// the hit testing all use this area; the bars show nothing and take no taps.
#include <optional>

#include "device/layout/UiLayout.h"

namespace device {

struct CanvasPoint {
    float x = 0, y = 0;
};

struct PlayArea {
    // Window shapes (width over height) filled as they are.
    static constexpr float widest = 3.0f / 4.0f;
    static constexpr float narrowest = 9.0f / 21.0f;
    // The shape kept on a window wider than `widest`.
    static constexpr float pillarbox = 9.0f / 16.0f;

    int windowWidth = 0, windowHeight = 0;  // the drawable, pixels
    int left = 0, bottom = 0, width = 0, height = 0;  // the area in it, pixels from the bottom-left
    Canvas canvas;

    static PlayArea forWindow(int pixelWidth, int pixelHeight);

    bool fillsWindow() const { return width == windowWidth && height == windowHeight; }
    // A point given as fractions of the window (x to the right, y down) in canvas units
    // (y up). Points over a bar lie outside the canvas rectangle.
    CanvasPoint toCanvas(float fx, float fy) const;
    // The same, only for points inside the area.
    std::optional<CanvasPoint> hit(float fx, float fy) const;
};

}  // namespace device
