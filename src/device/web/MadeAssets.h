#pragma once
// The browser downloads no textures and no sounds: it makes them with the asset generator's
// own code (tools/assetgen), the pixels and samples the desktop reads from its files.
#include <string>
#include <vector>

#include "engine/services/Log.h"

namespace device {

// A texture by name, for TextureCache::makeWith: 8-bit RGBA, rows top-down.
bool makeTexture(const std::string& name, std::vector<unsigned char>* rgba, int* width, int* height);

// Writes every sound clip as FOLDER/CLIP.wav (FOLDER/sfx/lose.wav, FOLDER/music/theme.wav),
// where the page's audio looks for them; a clip that cannot be written is logged and stays
// silent.
void writeSounds(const std::string& folder, engine::Log& log);

}  // namespace device
