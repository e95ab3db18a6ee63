#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where a UI element sits on the canvas. The canvas is 1080 units wide, its height follows
// the screen's aspect. The anchor is a point of the parent rectangle (the canvas for a root
// element); rect x, y offset the element's centre from it, w, h are its size. y grows upward.
class UIRect : public Component {
public:
    enum class Anchor { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };
    const std::string& className() const override;
    Anchor anchor = Anchor::Center;
    float x = 0, y = 0, w = 100, h = 100;
};

}  // namespace engine
