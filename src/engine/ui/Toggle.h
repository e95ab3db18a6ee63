#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Binding.h"

namespace engine {

// A switch: a press flips isOn, then calls the bindings in order.
class Toggle : public Component {
public:
    const std::string& className() const override;
    bool isOn = false;
    bool interactable = true;
    std::vector<Binding> onChange;
};

}  // namespace engine
