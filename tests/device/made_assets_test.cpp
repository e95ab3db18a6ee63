// The browser makes its textures and sounds instead of downloading them: what it makes is
// what the desktop reads from the generated files, pixel for pixel and byte for byte.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "device/web/MadeAssets.h"

namespace {

namespace fs = std::filesystem;

// Resolves the running test binary and climbs from its folder to the one above, where assets sits,
// so the result does not depend on the current folder. canonical throws if the link cannot be
// resolved.
fs::path assetsDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "assets"; }

// Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string,
// so a missing sound shows up as a mismatch.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A file balls/00.png under the folder comes back as "balls/00", the form makeTexture takes. The
// iterator promises no order, so callers must not rely on one.
std::vector<std::string> namesUnder(const fs::path& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == extension)
            names.push_back(fs::relative(entry.path(), folder).replace_extension().generic_string());
    return names;
}

TEST(MadeAssets, EveryTextureIsMadeWithTheFilesPixels) {
    const fs::path folder = assetsDir() / "textures";
    const std::vector<std::string> names = namesUnder(folder, ".png");
    // At least 68 names, or the loop below could pass on an empty or half-filled folder.
    ASSERT_GE(names.size(), 26u * 2 + 16);
    for (const std::string& name : names) {
        int width = 0, height = 0, channels = 0;
        // The final 4 asks for RGBA whatever the file stores, so the buffer holds width * height *
        // 4 bytes.
        unsigned char* file = stbi_load((folder / (name + ".png")).c_str(), &width, &height, &channels, 4);
        ASSERT_TRUE(file) << name;
        std::vector<unsigned char> made;
        int madeWidth = 0, madeHeight = 0;
        EXPECT_TRUE(device::makeTexture(name, &made, &madeWidth, &madeHeight)) << name;
        EXPECT_EQ(madeWidth, width) << name;
        EXPECT_EQ(madeHeight, height) << name;
        // Comparing inside EXPECT_TRUE makes a failure print the name instead of both pixel
        // arrays.
        EXPECT_TRUE(made == std::vector<unsigned char>(file, file + static_cast<std::ptrdiff_t>(width) * height * 4)) << name;
        stbi_image_free(file);
    }
}

TEST(MadeAssets, NamesOfNoTextureMakeNothing) {
    std::vector<unsigned char> made;
    int width = 0, height = 0;
    // Near misses as well as nonsense: a one-digit number, a folder with no name after it, and
    // paths that use "..".
    for (const char* name : {"balls/26", "balls/7", "sprites/", "ui/nothing", "", "balls/00/..", "../balls/00"})
        EXPECT_FALSE(device::makeTexture(name, &made, &width, &height)) << name;
}

TEST(MadeAssets, EverySoundIsWrittenWithTheFilesBytes) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path out = fs::temp_directory_path() / ("dropshaft-made-sounds-" + std::to_string(::getpid()));
    engine::Log log;
    device::writeSounds(out.string(), log);
    const fs::path folder = assetsDir() / "audio";
    const std::vector<std::string> names = namesUnder(folder, ".wav");
    // Equal counts rule out extra files, and the loop below then finds any that is missing or
    // differs.
    EXPECT_EQ(namesUnder(out, ".wav").size(), names.size());
    for (const std::string& name : names)
        EXPECT_TRUE(readFile(out / (name + ".wav")) == readFile(folder / (name + ".wav"))) << name;
    fs::remove_all(out);
}

}  // namespace
