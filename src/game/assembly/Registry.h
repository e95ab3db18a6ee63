#pragma once
#include "engine/scene/ClassInfo.h"

namespace game {

// Registers every game component class with the scene loader.
void registerClasses(engine::ClassRegistry& registry);

}  // namespace game
