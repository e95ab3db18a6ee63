// The sound mix as generated: the music and the effects are both heard. Levels are measured
// on the WAV files the game plays, over 20 ms windows (the loudness of a moment), in dBFS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path audioDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "assets" / "audio"; }

// The samples of a 16-bit mono WAV written by the asset generator (44-byte header).
std::vector<double> samples(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        std::int16_t v;
        std::memcpy(&v, &bytes[i], 2);
        out.push_back(v / 32768.0);
    }
    return out;
}

double dB(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

struct Levels {
    double peak = 0, rms = 0, loudestMoment = 0;
};

Levels measure(const std::vector<double>& s) {
    constexpr std::size_t window = 441;  // 20 ms at 22050 Hz
    Levels l;
    double sum = 0;
    for (double v : s) {
        l.peak = std::max(l.peak, std::fabs(v));
        sum += v * v;
    }
    l.rms = std::sqrt(sum / static_cast<double>(s.size()));
    for (std::size_t at = 0; at + window <= s.size(); at += window / 2) {
        double w = 0;
        for (std::size_t i = at; i < at + window; ++i) w += s[i] * s[i];
        l.loudestMoment = std::max(l.loudestMoment, std::sqrt(w / window));
    }
    return l;
}

TEST(Mix, EffectsStandOverTheMusicAndTheMusicIsStillABackgroundYouHear) {
    const Levels music = measure(samples(audioDir() / "music" / "theme.wav"));
    EXPECT_GT(dB(music.rms), -26) << "the music is too quiet to be heard";
    EXPECT_LT(dB(music.rms), -18) << "the music covers the effects";
    EXPECT_LT(dB(music.peak), -6);
    for (const char* effect : {"lose", "finish", "fragment", "buy", "click"}) {
        SCOPED_TRACE(effect);
        const Levels l = measure(samples(audioDir() / "sfx" / (std::string(effect) + ".wav")));
        EXPECT_LT(dB(l.peak), -0.5) << "clips";
        EXPECT_GT(dB(l.peak), -3);
        EXPECT_GE(dB(l.loudestMoment) - dB(music.loudestMoment), 4.0) << "lost under the music";
    }
}

}  // namespace
