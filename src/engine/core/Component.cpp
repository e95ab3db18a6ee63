/*
 * Reaches the transform and runtime through the owning object, so a component must be attached
 * first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Platform& Component::runtime() const { return owner_->runtime(); }

const std::string& Component::className() const {
    static const std::string unnamed = "Component";
    // Components added through `add<T>()` carry no class info and get the fallback name unless
    // they override this.
    return info_ ? info_->name : unnamed;
}

}  // namespace engine
