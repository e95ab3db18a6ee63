#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

struct ClassInfo;

// One UI binding of a button or toggle: an action of a component, called with no arguments.
struct Binding {
    Ref<Component> target;
    const ClassInfo* info = nullptr;
    std::string action;
};

}  // namespace engine
