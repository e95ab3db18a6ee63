/*
 * Finds one texture by name, trying the balls first.
 */
#include "Textures.h"

namespace assetgen {

std::optional<Image> texture(const std::string& name) {
    if (auto ball = ballTexture(name)) return ball;
    return otherTexture(name);
}

}  // namespace assetgen
