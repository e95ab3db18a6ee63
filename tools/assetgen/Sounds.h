#pragma once
// The game's sounds: short effects and the looping theme, as 16-bit mono PCM at 22050 Hz.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int sampleRate = 22050;

struct Sound {
    std::string name;             // "sfx/lose", "music/theme"
    std::vector<float> samples;   // -1..1
};

std::vector<Sound> soundEffects();
// 16 bars at 120 beats a minute: exactly 32 s, every note ending inside the loop.
Sound themeMusic();

// The RIFF/WAVE file of the samples, and that file written; false when it cannot be.
std::vector<unsigned char> wavBytes(const std::vector<float>& samples);
bool saveWav(const std::string& path, const std::vector<float>& samples);

}  // namespace assetgen
