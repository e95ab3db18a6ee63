#include <map>
#include <stdexcept>

#include "Scenes.h"

namespace scenegen {

namespace {

// Margins kept free for notches, rounded corners and the system's gesture bar.
constexpr double sideMargin = 48;
constexpr double topMargin = 96;
constexpr double bottomMargin = 96;
constexpr double smallestTarget = 140;

struct Box {
    double cx, cy, w, h;  // centre and size, canvas units, y up from the bottom edge
};

Box anchorIn(const Box& parent, const Json& ui) {
    const std::string anchor = ui["anchor"].get<std::string>();
    double ax = 0, ay = 0;  // -1, 0 or 1 per axis
    if (anchor.find("left") != std::string::npos) ax = -1;
    if (anchor.find("right") != std::string::npos) ax = 1;
    if (anchor.find("top") != std::string::npos) ay = 1;
    if (anchor.find("bottom") != std::string::npos) ay = -1;
    const auto& r = ui["rect"];
    return {parent.cx + ax * parent.w / 2 + r[0].get<double>(), parent.cy + ay * parent.h / 2 + r[1].get<double>(),
            r[2].get<double>(), r[3].get<double>()};
}

// Every button and the joystick on a canvas of this height.
void checkTouchTargets(const SceneFile& scene, double height) {
    const Box canvas{canvasWidth / 2, height / 2, canvasWidth, height};
    std::map<int, const Json*> byId;
    for (const Json& o : scene.objects()) byId[o["id"].get<int>()] = &o;
    // An element lies in the rectangle of its nearest ancestor that has one, else on the canvas.
    std::map<int, Box> boxes;
    auto boxOf = [&](auto& self, int id) -> Box {
        if (const auto it = boxes.find(id); it != boxes.end()) return it->second;
        const Json& o = *byId.at(id);
        Box parent = canvas;
        for (int p = o.value("parent", 0); p; p = byId.at(p)->value("parent", 0))
            if (byId.at(p)->contains("ui")) { parent = self(self, p); break; }
        const Box b = o.contains("ui") ? anchorIn(parent, o["ui"]) : parent;
        return boxes[id] = b;
    };
    for (const Json& o : scene.objects()) {
        const bool target = (o.contains("button") && !o["button"]["onPress"].empty()) || o.contains("joystick");
        if (!target) continue;
        const std::string where = scene.sceneName() + ": \"" + o["name"].get<std::string>() + "\" ";
        if (!o.contains("ui")) throw std::logic_error(where + "has no rectangle");
        const Box b = boxOf(boxOf, o["id"].get<int>());
        if (b.w < smallestTarget || b.h < smallestTarget) throw std::logic_error(where + "is smaller than 140 units");
        if (b.cx - b.w / 2 < sideMargin || b.cx + b.w / 2 > canvasWidth - sideMargin ||
            b.cy - b.h / 2 < bottomMargin || b.cy + b.h / 2 > height - topMargin)
            throw std::logic_error(where + "reaches outside the safe area at height " + std::to_string(static_cast<int>(height)));
    }
}

}  // namespace

void checkTouchTargets(const SceneFile& scene) {
    for (const double height : {shortestCanvas, tallestCanvas}) checkTouchTargets(scene, height);
}

}  // namespace scenegen
