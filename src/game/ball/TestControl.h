#pragma once
// TestControl: a keyboard-only mover for trying a scene. Every frame, whatever the state,
// the held W, A, S, D keys spin and move its object at 4 units per second.
#include "engine/core/Component.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class TestControl : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    float speedKeyboard = 0;  // set to 4 by the first held key

    void eachFrame() override;
};

}  // namespace game
