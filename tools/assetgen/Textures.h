#pragma once
// The game's textures, by name as the scenes use them ("balls/07", "ui/pause", ...).
#include <optional>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

struct Texture {
    std::string name;
    Image image;
};

// The 26 ball skins (balls/NN, 256 x 128, wrapped around the sphere) and their pictures
// for the UI (sprites/NN, 128 x 128: the ball as it looks, lit, on a clear background).
std::vector<Texture> ballTextures();
// Icons and panels (ui/...), the floors, the shaft wall and the ledges' hazard stripes.
std::vector<Texture> otherTextures();
// One of those textures made alone, by its name, the same pixels; nothing for another name.
// The browser makes its textures this way when it first draws them.
std::optional<Image> texture(const std::string& name);
std::optional<Image> ballTexture(const std::string& name);
std::optional<Image> otherTexture(const std::string& name);
// The application's icons for home screens (icons/NAME.png, not textures): 192 and 512 a
// side, and a maskable 512 whose picture keeps to the middle.
std::vector<Texture> appIcons();

}  // namespace assetgen
