#pragma once
// Where the UI elements are. The canvas is 1080 units wide and as tall as the play area's
// shape makes it (PlayArea: 1920 on a 9:16 phone or any wider window, 2520 on 9:21); y
// grows upward from the bottom edge. Elements are laid out in drawing
// order: roots in scene order, each followed by its children (children draw over parents).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"

namespace engine {
class Runtime;
}

namespace device {

struct CanvasRect {
    float left = 0, bottom = 0, width = 0, height = 0;

    float right() const { return left + width; }
    float top() const { return bottom + height; }
    float centreX() const { return left + width / 2; }
    float centreY() const { return bottom + height / 2; }
    bool contains(float x, float y) const { return x >= left && x <= right() && y >= bottom && y <= top(); }
};

struct Canvas {
    static constexpr float width = 1080;
    float height = 1920;
    // The canvas of a window of this size: that of its play area (PlayArea::forWindow).
    static Canvas forWindow(int pixelWidth, int pixelHeight);
    CanvasRect rect() const { return {0, 0, width, height}; }
};

// The rectangle of an element placed by its UIRect inside its parent's rectangle.
CanvasRect place(const engine::UIRect& r, const CanvasRect& parent);

struct UiElement {
    engine::Ref<engine::GameObject> object;
    CanvasRect rect;
};

// Every UI element shown (active in the hierarchy, with a UIRect), in drawing order.
std::vector<UiElement> layoutUi(const engine::Runtime& runtime, const Canvas& canvas);

}  // namespace device
