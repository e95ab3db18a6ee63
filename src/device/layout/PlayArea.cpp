/*
 * Fits the game's area into a window and maps window points onto the UI canvas. The canvas width
 * is fixed and its height follows the shape kept, so forWindow() must run again when the window's
 * size changes; toCanvas() and hit() use the stored result.
 */
#include "device/layout/PlayArea.h"

#include <algorithm>
#include <cmath>

namespace device {

PlayArea PlayArea::forWindow(int pixelWidth, int pixelHeight) {
    PlayArea area;
    // An empty window leaves a zero-sized area, which toCanvas() and hit() check before dividing
    // or accepting a point.
    if (pixelWidth <= 0 || pixelHeight <= 0) return area;
    area.windowWidth = area.width = pixelWidth;
    area.windowHeight = area.height = pixelHeight;
    const float aspect = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
    float kept = aspect;
    if (aspect > widest) {
        kept = pillarbox;
        // For 1920x1080: 1080 * 9/16 = 607.5 rounds to 608, and left is (1920 - 608) / 2 = 656.
        area.width = std::max(1, static_cast<int>(std::lround(pixelHeight * pillarbox)));
        area.left = (pixelWidth - area.width) / 2;
    } else if (aspect < narrowest) {
        kept = narrowest;
        area.height = std::max(1, static_cast<int>(std::lround(pixelWidth / narrowest)));
        area.bottom = (pixelHeight - area.height) / 2;
    }
    area.canvas.height = Canvas::width / kept;
    return area;
}

CanvasPoint PlayArea::toCanvas(float fx, float fy) const {
    if (width <= 0 || height <= 0) return {};
    // Window pixels with y up, then offsets into the area over its size.
    const float px = fx * static_cast<float>(windowWidth) - static_cast<float>(left);
    const float py = (1 - fy) * static_cast<float>(windowHeight) - static_cast<float>(bottom);
    return {px / static_cast<float>(width) * Canvas::width, py / static_cast<float>(height) * canvas.height};
}

std::optional<CanvasPoint> PlayArea::hit(float fx, float fy) const {
    const CanvasPoint p = toCanvas(fx, fy);
    // The width test is needed because toCanvas() answers the origin for an empty area.
    if (width <= 0 || !canvas.rect().contains(p.x, p.y)) return std::nullopt;
    return p;
}

}  // namespace device
