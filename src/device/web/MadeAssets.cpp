/*
 * Makes textures on request and writes the sound clips as WAV files, both from assetgen; pixels go
 * back through the output pointers, while a sound goes to disk and a failure there is only logged.
 */
#include "device/web/MadeAssets.h"

#include <filesystem>

#include "Sounds.h"
#include "Textures.h"

namespace device {

bool makeTexture(const std::string& name, std::vector<unsigned char>* rgba, int* width, int* height) {
    const std::optional<assetgen::Image> image = assetgen::texture(name);
    // Without an image the three outputs stay untouched.
    if (!image) return false;
    *rgba = image->rgba8();
    *width = image->width();
    *height = image->height();
    return true;
}

namespace {

void writeSound(const std::string& folder, const assetgen::Sound& sound, engine::Log& log) {
    const std::filesystem::path path = std::filesystem::path(folder) / (sound.name + ".wav");
    std::error_code ec;
    // A clip's name can hold a folder, as sfx/lose does, so that folder must exist before the file
    // is written.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec || !assetgen::saveWav(path.string(), sound.samples))
        log.warning("audio clip \"" + sound.name + "\": cannot write " + path.string() + "; it stays silent");
}

}  // namespace

void writeSounds(const std::string& folder, engine::Log& log) {
    for (const assetgen::Sound& sound : assetgen::soundEffects()) writeSound(folder, sound, log);
    writeSound(folder, assetgen::themeMusic(), log);
}

}  // namespace device
