#pragma once
// The UI font: one TrueType face baked into an atlas (ASCII, Latin-1, common punctuation),
// white with each glyph's coverage as alpha. Unknown characters are drawn as '?'.
#include <string>
#include <string_view>
#include <vector>

#include "device/Gl.h"
#include "engine/services/Log.h"

namespace device {

// The code points of a UTF-8 string; each malformed sequence gives one U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

class Font {
public:
    struct Glyph {
        float x0, y0, x1, y1;  // box in text units, y up from the baseline
        float u0, v0, u1, v1;  // atlas coordinates (v0 at the box's top)
    };
    static constexpr float bakedSize = 64;  // pixel height the atlas is baked at
    static constexpr std::size_t maxFileBytes = 64u << 20;

    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads and bakes the font (needs the GL context); false with one log line.
    bool load(const std::string& path, engine::Log& log);
    bool ready() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }

    // Width of one line at this size, and its glyphs starting at (x, baseline).
    float width(const std::vector<char32_t>& line, float size) const;
    void layout(const std::vector<char32_t>& line, float size, float x, float baseline,
                std::vector<Glyph>& out) const;
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; }  // negative
    float lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }

private:
    struct Packed {  // one baked glyph: its atlas box and metrics in baked pixels
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance, xoff2, yoff2;
    };
    const Packed* find(char32_t c) const;

    struct Range {
        char32_t first;
        int count;
    };
    std::vector<Range> ranges_;
    std::vector<Packed> packed_;  // per range, concatenated
    GLuint texture_ = 0;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;  // per unit of size
};

}  // namespace device
