// The generated textures and sounds: everything the scenes name exists, the sounds are the
// PCM the window device plays, and the generator writes the same bytes on every run.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Content.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Resolves the running test's own path and goes up two levels, so build/tests/x gives build. The
// binary must stay exactly one folder below the build folder.
fs::path buildDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path(); }
fs::path assetsDir() { return buildDir() / "assets"; }

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every {"texture": NAME} anywhere in a value.
void textureRefs(const json& v, std::set<std::string>& out) {
    if (v.is_object()) {
        // Only an object whose sole key is "texture" counts as a reference; one with further keys
        // is not taken but is still searched for nested ones.
        if (v.size() == 1 && v.contains("texture") && v["texture"].is_string()) out.insert(v["texture"]);
        for (const auto& [k, e] : v.items()) textureRefs(e, out);
    } else if (v.is_array()) {
        for (const auto& e : v) textureRefs(e, out);
    }
}

struct Names {
    std::set<std::string> textures, clips;
};

// Gathers textures from material slots, image sprites and component values; the sets fold repeated
// names. Materials may be absent, but each scene needs "objects" and each audio entry a "clip".
Names namedByScenes() {
    Names n;
    for (const auto& entry : fs::directory_iterator(content::scenesDir())) {
        if (entry.path().filename() == "catalog.json") continue;
        const json scene = json::parse(readFile(entry.path()));
        const json materials = scene.value("materials", json::object());
        for (const auto& [name, material] : materials.items()) {
            const json textures = material.value("textures", json::object());
            for (const auto& [slot, texture] : textures.items()) n.textures.insert(texture);
        }
        for (const auto& o : scene["objects"]) {
            if (o.contains("image") && o["image"].contains("sprite")) n.textures.insert(o["image"]["sprite"]);
            if (o.contains("audio")) n.clips.insert(o["audio"]["clip"]);
            if (o.contains("components")) textureRefs(o["components"], n.textures);
        }
    }
    return n;
}

// Starts at the highest byte, so 22 56 00 00 (hex) gives 0x5622, or 22050. The cast keeps bytes
// from 0x80 up from turning negative. The caller makes sure that four bytes exist at that offset.
std::uint32_t le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(Assets, EveryTextureAndClipTheScenesNameIsGenerated) {
    const Names names = namedByScenes();
    EXPECT_GE(names.textures.size(), 26u * 2 + 11);
    for (const auto& t : names.textures) EXPECT_TRUE(fs::exists(assetsDir() / "textures" / (t + ".png"))) << t;
    for (const auto& c : names.clips) EXPECT_TRUE(fs::exists(assetsDir() / "audio" / (c + ".wav"))) << c;
    for (int i = 0; i < 26; ++i) {
        // Pads to two digits, so 3 becomes "03" as in the texture names.
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        EXPECT_TRUE(names.textures.count("balls/" + n)) << "ball " << n << " is used by no scene";
        EXPECT_TRUE(names.textures.count("sprites/" + n)) << "picture " << n << " is used by no scene";
    }
}

TEST(Assets, SoundsAre16BitMonoPcmAndTheThemeLastsHalfAMinute) {
    for (const char* clip : {"sfx/lose", "sfx/finish", "sfx/fragment", "sfx/buy", "sfx/click", "music/theme"}) {
        SCOPED_TRACE(clip);
        const std::string wav = readFile(assetsDir() / "audio" / (std::string(clip) + ".wav"));
        // Stops here on a missing or short file, since the header reads below go up to byte 43.
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(wav.compare(0, 4, "RIFF"), 0);
        EXPECT_EQ(wav.compare(8, 8, "WAVEfmt "), 0);
        // One read covers two 16-bit fields: the format in the low half, the channel count in the
        // high half.
        EXPECT_EQ(le32(wav, 20) & 0xFFFF, 1u);          // PCM
        EXPECT_EQ(le32(wav, 20) >> 16, 1u);             // mono
        EXPECT_EQ(le32(wav, 24), 22050u);
        EXPECT_EQ(le32(wav, 32) >> 16, 16u);            // bits per sample
        // The samples must fill the rest of the file after the 44-byte header, with nothing behind
        // them.
        EXPECT_EQ(le32(wav, 40), wav.size() - 44);
        if (std::strcmp(clip, "music/theme") == 0) {
            // Two bytes a sample at 22050 samples a second: 30 seconds take 1,323,000 bytes.
            EXPECT_GE(le32(wav, 40) / 2 / 22050, 30u);
        }
    }
}

TEST(Assets, TheGeneratorWritesTheSameBytesOnEveryRun) {
    const fs::path out = support::tempFolder();
    const std::string command = (buildDir() / "tools" / "dropshaft-assetgen").string() + " " + out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(out)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path built = assetsDir() / fs::relative(e.path(), out);
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(readFile(e.path()) == readFile(built)) << built;
    }
    // The loop only visits files the new run wrote, so this total of 79 is what catches one it
    // left out.
    EXPECT_EQ(files, 26u * 2 + 16 + 6 + 3 + 2);  // balls and their pictures, other textures, clips, app icons, the font atlases
}

}  // namespace
