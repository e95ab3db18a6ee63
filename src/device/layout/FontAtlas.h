#pragma once
// The UI font's atlas as the CPU holds it, with no GL: the glyph boxes and metrics, and two
// pictures of the atlas with their mip chains, one byte a pixel each: the glyphs' coverage,
// and the coverage grown by `outline` pixels (the rim of outlined texts).
//
// It is baked from a TrueType face (stb_truetype), which takes tens of milliseconds, or read
// back from the file the asset generator writes (ASSETS/font/atlas.bin), which takes one:
//
//   FontAtlas atlas;
//   if (!atlas.read(bakedFile, fontFile, &why)) atlas.bake(fontFile, &why);
//
// The file records the face it was baked from (its size and the hash of its table
// directory, where TrueType keeps a checksum of every table) and every bake parameter, so a
// file made from another face or by another version of the code is refused, not used.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/Files.h"

namespace device {

// The UI font, and where under the assets folder the asset generator puts its baked atlas.
inline constexpr const char* defaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* bakedFontFile = "font/atlas.bin";
// The display face of the title and the big words, and its baked atlas.
inline constexpr const char* defaultDisplayFontPath = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
inline constexpr const char* bakedDisplayFontFile = "font/display.bin";

class FontAtlas {
public:
    static constexpr int side = 1024;       // the atlas is side x side pixels
    static constexpr int bakedSize = 64;    // pixel height the glyphs are baked at
    static constexpr int outline = 6;       // width of the outlined glyphs' rim, in baked pixels
    static constexpr std::size_t maxFontBytes = 64u << 20;
    static constexpr char32_t replacement = 0xFFFD;

    struct Range {
        char32_t first;
        int count;
    };
    struct Packed {  // one baked glyph: its atlas box and metrics in baked pixels
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };
    // The code points baked: ASCII, Latin-1, common punctuation, the euro sign, U+FFFD.
    static const std::vector<Range>& ranges();

    // Bakes the face of a TrueType file; false with *error (nothing usable). *warning gets
    // a note when some glyphs did not fit (they draw as '?').
    bool bake(const std::string& fontPath, std::string* error, std::string* warning = nullptr);
    // Reads a baked file made from the face at fontPath; false with *error, leaving the
    // atlas empty, when the file is missing, damaged, or made from another face or bake.
    bool read(const std::string& bakedPath, const std::string& fontPath, std::string* error);
    // Writes what was baked; false with *error.
    bool write(const std::string& bakedPath, std::string* error) const;

    float ascent = 0.8f, descent = -0.2f, lineGap = 0;  // per unit of size
    std::vector<Packed> packed;                         // per range, concatenated

    // The pictures' mip levels, 0 (side x side) to levels() - 1 (1x1); none when empty.
    static int levels();
    static int levelSide(int level) { return side >> level; }
    bool empty() const { return !pixels(); }
    const unsigned char* coverage(int level) const { return pixels() + levelOffset(level); }
    const unsigned char* rim(int level) const { return coverage(level) + chainBytes(); }

private:
    static std::size_t levelOffset(int level);
    const unsigned char* pixels() const;
    static std::size_t chainBytes() { return levelOffset(levels()); }

    // What identifies a face: its byte count and a hash of its first bytes.
    struct Face {
        std::uint64_t bytes = 0, hash = 0;
        bool operator==(const Face&) const = default;
    };
    static bool identify(const std::string& fontPath, Face* face, std::string* error);
    void makeMipChains(const std::vector<unsigned char>& atlas);

    Face face_;
    // Both chains, coverage then rim, each level after the one before: made by a bake, or
    // where they lie in the mapped file (from pixelsAt_ on).
    std::vector<unsigned char> baked_;
    engine::files::MappedFile file_;
    std::size_t pixelsAt_ = 0;
};

}  // namespace device
