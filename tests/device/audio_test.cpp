// Sound through the real mixer: SDL's disk audio driver writes what was mixed to a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "WindowGame.h"
#include "device/window/Window.h"
#include "engine/audio/AudioSource.h"

namespace {

using devicetest::scripted;
using devicetest::WindowGame;

// A mono 16-bit WAV of a 440 Hz tone.
void writeTone(const std::string& path, float seconds) {
    const std::uint32_t rate = 44100, samples = static_cast<std::uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

// Whether the mixed output written so far, after the first `from` bytes, holds anything
// but silence.
bool heardSomething(const std::string& path, std::streamoff from = 0) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    char c;
    while (in.get(c))
        if (c != 0) return true;
    return false;
}

template <class Pred>
bool within(std::chrono::milliseconds limit, Pred pred) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pred();
}

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        output = game.folder + "/mixed.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        std::filesystem::create_directories(game.folder + "/assets/audio/test");
        writeTone(game.folder + "/assets/audio/test/beep.wav", 0.5f);
    }
    void TearDown() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    WindowGame game;
    std::string output;
};

TEST_F(DiskAudio, APlayedClipReachesTheMixerAndMuteSilencesIt) {
    device::WindowOptions options;
    options.frames = 3;
    options.fixedDt = 1.0f / 60.0f;
    ASSERT_TRUE(game.start("device/audio.json", options)) << game.error;
    scripted::script[2] = [](engine::Runtime& r) {
        r.findAny("Music")->find<engine::AudioSource>()->play();
        r.findAny("Missing")->find<engine::AudioSource>()->play();
    };
    ASSERT_EQ(game.run(), 0);
    auto& music = *game.runtime->findAny("Music")->find<engine::AudioSource>();
    // Muted, the looping music plays on without a sound.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(std::filesystem::exists(output));
    EXPECT_FALSE(heardSomething(output));
    music.setMute(false);
    EXPECT_TRUE(within(std::chrono::seconds(3), [&] { return heardSomething(output); }));
    // A demo ad silences the game while it covers the screen.
    device::DemoAds& ads = game.window.demoAds;
    ads.initialise("1234567", true);
    ads.advance(1.0f);
    ads.show("rewardedVideo", [](engine::ShowResult) {});
    ASSERT_TRUE(ads.showing());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // what was mixed before
    const auto silencedAt = static_cast<std::streamoff>(std::filesystem::file_size(output));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(heardSomething(output, silencedAt));
    ads.advance(5.0f);
    const auto endedAt = static_cast<std::streamoff>(std::filesystem::file_size(output));
    EXPECT_TRUE(within(std::chrono::seconds(3), [&] { return heardSomething(output, endedAt); }));
    // The clip that is not there was reported once, by its file's name, and played nothing.
    const auto& lines = game.log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.text.find("\"test/none\"") != std::string::npos; }),
              1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.text.find("test/none.wav does not exist; it stays silent") != std::string::npos;
    }));
}

TEST_F(DiskAudio, ASecondMusicOfTheSameClipGoingAwayLeavesTheFirstPlaying) {
    // A scene load makes a duplicate music object that plays on wake and is destroyed at
    // once; the music that survives the load must go on.
    device::WindowOptions options;
    options.frames = 4;
    options.fixedDt = 1.0f / 60.0f;
    ASSERT_TRUE(game.start("device/audio.json", options)) << game.error;
    scripted::script[1] = [](engine::Runtime& r) {
        auto& music = *r.findAny("Music")->find<engine::AudioSource>();
        music.setMute(false);
        music.play();
        r.findAny("MusicAgain")->find<engine::AudioSource>()->play();
    };
    scripted::script[2] = [](engine::Runtime& r) { r.destroy(*r.findAny("MusicAgain")); };
    ASSERT_EQ(game.run(), 0);
    ASSERT_TRUE(within(std::chrono::seconds(3), [&] { return std::filesystem::exists(output); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto after = static_cast<std::streamoff>(std::filesystem::file_size(output));
    EXPECT_TRUE(within(std::chrono::seconds(3), [&] { return heardSomething(output, after); }));
}

}  // namespace
