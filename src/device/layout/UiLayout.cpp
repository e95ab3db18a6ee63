/*
 * Turns the scene's tree of objects into a flat list of rectangles in canvas units. The walk
 * starts at each object without a parent, with the whole canvas as its frame, and an object with a
 * UIRect becomes the frame of its own children. Nothing is kept between calls, so the list shows
 * the tree as it stood then.
 */
#include "device/layout/UiLayout.h"

#include <algorithm>

#include "device/layout/PlayArea.h"
#include "engine/core/Runtime.h"

namespace device {

namespace {

// The object's element and its active descendants', in drawing order.
void layOutTree(engine::GameObject& object, const CanvasRect& parent, std::vector<UiElement>& out) {
    if (!object.activeInHierarchy()) return;
    // An object without a UIRect adds no element and hands its parent's rectangle on to its
    // children.
    CanvasRect own = parent;
    if (const auto* r = object.find<engine::UIRect>()) {
        own = place(*r, parent);
        out.push_back({object.ref(), own});
    }
    for (engine::GameObject* child : object.children()) layOutTree(*child, own, out);
}

}  // namespace

Canvas Canvas::forWindow(int pixelWidth, int pixelHeight) { return PlayArea::forWindow(pixelWidth, pixelHeight).canvas; }

CanvasRect place(const engine::UIRect& r, const CanvasRect& parent) {
    using A = engine::UIRect::Anchor;
    float ax = parent.centreX(), ay = parent.centreY();
    switch (r.anchor) {
        case A::Center: break;
        case A::Top: ay = parent.top(); break;
        case A::Bottom: ay = parent.bottom; break;
        case A::Left: ax = parent.left; break;
        case A::Right: ax = parent.right(); break;
        case A::TopLeft: ax = parent.left; ay = parent.top(); break;
        case A::TopRight: ax = parent.right(); ay = parent.top(); break;
        case A::BottomLeft: ax = parent.left; ay = parent.bottom; break;
        case A::BottomRight: ax = parent.right(); ay = parent.bottom; break;
    }
    const float w = std::max(r.w, 0.0f), h = std::max(r.h, 0.0f);
    // The offset leads from the anchor point to the element's centre: in a parent from 0 to 1080,
    // Right with x = -100 and w = 80 gives left = 1080 - 100 - 40 = 940.
    return {ax + r.x - w / 2, ay + r.y - h / 2, w, h};
}

std::vector<UiElement> layoutUi(const engine::Runtime& runtime, const Canvas& canvas) {
    std::vector<UiElement> out;
    for (const auto& o : runtime.objects())
        if (!o->parent()) layOutTree(*o, canvas.rect(), out);
    return out;
}

}  // namespace device
