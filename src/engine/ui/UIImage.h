#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture (a texture, or a plain panel when empty) tinted by color, drawn in its UIRect.
class UIImage : public Component {
public:
    const std::string& className() const override;
    Ref<Texture> sprite;
    Color color{};
};

}  // namespace engine
