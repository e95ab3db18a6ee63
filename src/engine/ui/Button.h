#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Binding.h"

namespace engine {

// A pressable area; a release inside it calls the bindings in order (at the start of the
// next frame). An object that is not active in the hierarchy cannot be pressed.
class Button : public Component {
public:
    const std::string& className() const override;
    bool interactable = true;
    std::vector<Binding> onPress;
};

}  // namespace engine
