// The UI font's atlas: the file the asset generator bakes reads back as what was baked, a
// file that is not the face's is refused, and the window then bakes its own with one warning
// and draws the same texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "WindowGame.h"
#include "device/layout/FontAtlas.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using device::FontAtlas;

// /proc/self/exe is Linux's link to the running program. Resolved, it loses the program's name and
// then its folder, so /b/tests/run gives /b/assets.
std::string buildAssets() { return fs::canonical("/proc/self/exe").parent_path().parent_path().string() + "/assets"; }

// A file that cannot be opened gives an empty vector rather than an error, so callers check for
// emptiness where it matters.
std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the path held before. The stream is a temporary that closes at the end of its
// statement, so the bytes can be read back straight after.
void writeBytes(const std::string& path, const std::vector<char>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One bake for the whole suite: it takes a while under the sanitizers.
const FontAtlas& baked() {
    // Baked at the first call, so a failed bake is reported in whichever test asks first.
    static const FontAtlas atlas = [] {
        FontAtlas a;
        std::string error;
        // EXPECT rather than ASSERT: gtest's ASSERT returns without a value, which a function with
        // a result cannot do.
        EXPECT_TRUE(a.bake(device::defaultFontPath, &error)) << error;
        return a;
    }();
    return atlas;
}

// Compares field by field and without tolerance, since a written glyph must come back with exactly
// its baked values.
bool samePacked(const FontAtlas::Packed& a, const FontAtlas::Packed& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.xoff == b.xoff && a.yoff == b.yoff &&
           a.xadvance == b.xadvance && a.xoff2 == b.xoff2 && a.yoff2 == b.yoff2;
}

TEST(FontAtlas, TheBakedFileReadsBackAsWhatWasBaked) {
    const FontAtlas& atlas = baked();
    ASSERT_EQ(FontAtlas::levels(), 11);  // 1024 down to 1
    ASSERT_FALSE(atlas.empty());
    const std::string file = support::tempFolder() + "/atlas.bin";
    std::string error;
    ASSERT_TRUE(atlas.write(file, &error)) << error;
    FontAtlas read;
    ASSERT_TRUE(read.read(file, device::defaultFontPath, &error)) << error;
    EXPECT_EQ(read.ascent, atlas.ascent);
    EXPECT_EQ(read.descent, atlas.descent);
    EXPECT_EQ(read.lineGap, atlas.lineGap);
    // The sizes must match before std::equal runs: it is given no end for the second range and
    // would read past a shorter one.
    ASSERT_EQ(read.packed.size(), atlas.packed.size());
    EXPECT_TRUE(std::equal(read.packed.begin(), read.packed.end(), atlas.packed.begin(), samePacked));
    for (int level = 0; level < FontAtlas::levels(); ++level) {
        // One byte a pixel on a square level: side 1024 gives 1,048,576 bytes, side 1 gives one.
        const std::size_t n = static_cast<std::size_t>(FontAtlas::levelSide(level)) * FontAtlas::levelSide(level);
        EXPECT_TRUE(std::equal(atlas.coverage(level), atlas.coverage(level) + n, read.coverage(level))) << level;
        EXPECT_TRUE(std::equal(atlas.rim(level), atlas.rim(level) + n, read.rim(level))) << level;
    }
    // The rim holds the glyph and is wider than it: no pixel of ink outside it.
    const std::size_t n = static_cast<std::size_t>(FontAtlas::side) * FontAtlas::side;
    // ASSERT stops at the first bad pixel instead of reporting up to a million of them.
    for (std::size_t i = 0; i < n; ++i) ASSERT_GE(atlas.rim(0)[i], atlas.coverage(0)[i]);
    // An all-zero atlas would pass the comparisons above; the count of fully covered pixels shows
    // that glyphs were drawn.
    EXPECT_GT(std::count_if(atlas.coverage(0), atlas.coverage(0) + n, [](unsigned char c) { return c == 255; }), 10000);
}

TEST(FontAtlas, AFileThatIsNotTheFacesIsRefusedAndLeavesNothing) {
    const std::string folder = support::tempFolder();
    const std::string good = folder + "/good.bin";
    std::string error;
    ASSERT_TRUE(baked().write(good, &error)) << error;
    const std::vector<char> bytes = bytesOf(good);
    // The face again with one byte of its table directory changed: another font.
    std::vector<char> otherFace = bytesOf(device::defaultFontPath);
    // Flipping one bit changes the byte whatever it held, and the file keeps its length.
    otherFace[20] = static_cast<char>(otherFace[20] ^ 1);
    const std::string otherFont = folder + "/other.ttf";
    writeBytes(otherFont, otherFace);

    // The damage is applied in place to a copy of the good file, which is then read against the
    // font given here. The reason needs only to occur somewhere in the error.
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
        std::string font = device::defaultFontPath;
        const char* reason;
    } cases[] = {
        {"cut short", [](auto& b) { b.pop_back(); }, device::defaultFontPath, "not an atlas"},
        {"a byte too many", [](auto& b) { b.push_back(0); }, device::defaultFontPath, "not an atlas"},
        {"another format version", [](auto& b) { b[7] = 2; }, device::defaultFontPath, "not an atlas"},
        {"another outline", [](auto& b) { b[16] = 7; }, device::defaultFontPath, "other settings"},
        {"another face's", [](auto&) {}, otherFont, "another font"},
        {"a glyph outside the atlas", [](auto& b) { b[101] = static_cast<char>(0x7F); }, device::defaultFontPath,
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that damages do not add up and each refusal has a single
        // cause.
        std::vector<char> damaged = bytes;
        c.damage(damaged);
        const std::string file = folder + "/damaged.bin";
        writeBytes(file, damaged);
        FontAtlas atlas;
        EXPECT_FALSE(atlas.read(file, c.font, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(atlas.packed.empty() && atlas.empty());
    }
    FontAtlas atlas;
    EXPECT_FALSE(atlas.read(folder + "/none.bin", device::defaultFontPath, &error));
    EXPECT_EQ(error, "missing");
    // Linux can open a folder for reading and fail only at the read, so this is a different path
    // from the missing file.
    EXPECT_FALSE(atlas.read(folder, device::defaultFontPath, &error));  // a folder, not a file
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int linesMentioning(const engine::Log& log, const std::string& text) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const auto& l) { return l.text.find(text) != std::string::npos; }));
}

// A screenshot of the fixture's texts with this body atlas file in the assets folder, and
// the number of log lines about the atlases.
std::vector<char> textShot(const std::vector<char>& atlasFile, int* atlasLines) {
    devicetest::WindowGame game;
    device::WindowOptions options;
    options.assetsDir = game.folder + "/assets";
    // Both atlas files are put in place before the game starts. The display face's is intact, so a
    // logged complaint can come only from the body's.
    writeBytes(options.assetsDir + "/" + device::bakedFontFile, atlasFile);
    writeBytes(options.assetsDir + "/" + device::bakedDisplayFontFile,
               bytesOf(buildAssets() + "/" + device::bakedDisplayFontFile));  // the display face's, as built
    options.screenshotPath = game.folder + "/shot.png";
    options.frames = 1;
    // A fixed step makes the frame independent of the machine's speed, so two shots can be
    // compared byte for byte.
    options.fixedDt = 1.0f / 60.0f;
    EXPECT_TRUE(game.start("device/scene.json", options)) << game.error;
    EXPECT_EQ(game.run(), 0);
    *atlasLines = linesMentioning(game.log, "font atlas");
    return bytesOf(options.screenshotPath);
}

TEST(FontAtlas, TheWindowDrawsTheSameTextsFromTheFileAsFromItsOwnBake) {
    std::vector<char> file = bytesOf(buildAssets() + "/" + device::bakedFontFile);
    ASSERT_FALSE(file.empty()) << "the build's assets have no font atlas";
    int fromFileLines = 0, bakedLines = 0;
    const std::vector<char> fromFile = textShot(file, &fromFileLines);
    // Half a file is refused as cut short, which leaves the window to bake the atlas itself.
    file.resize(file.size() / 2);
    const std::vector<char> bakedHere = textShot(file, &bakedLines);
    EXPECT_EQ(fromFileLines, 0);
    EXPECT_EQ(bakedLines, 1);
    // Two shots that were never written would both read as empty and compare equal.
    ASSERT_FALSE(fromFile.empty());
    EXPECT_TRUE(fromFile == bakedHere);
}

}  // namespace
