#pragma once
// The UI font: one TrueType face baked into an atlas (ASCII, Latin-1, common punctuation),
// white with each glyph's coverage as alpha, and an outlined copy of it that draws each glyph
// inside a dark rim, so a light text stays legible over any background. Unknown characters
// are drawn as '?'. The atlas comes from the file the asset generator baked (FontAtlas.h)
// when there is one for this face, else it is baked here.
#include <string>
#include <string_view>
#include <vector>

#include "device/Gl.h"
#include "device/layout/FontAtlas.h"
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
    static constexpr float bakedSize = FontAtlas::bakedSize;  // pixel height the atlas is baked at
    static constexpr int outline = FontAtlas::outline;        // width of the outlined glyphs' rim, in baked pixels

    Font() = default;
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads the face's atlas from bakedPath, or bakes it from the face when that file is
    // missing or not the face's (one log line; an empty bakedPath bakes with none), and
    // uploads it (needs the GL context); false with one log line when there is no atlas.
    bool load(const std::string& path, engine::Log& log, const std::string& bakedPath = "");
    bool ready() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }
    GLuint outlinedTexture() const { return outlined_; }

    // Width of one line at this size, and its glyphs starting at (x, baseline); outlined
    // glyphs' boxes take in their rim.
    float width(const std::vector<char32_t>& line, float size) const;
    void layout(const std::vector<char32_t>& line, float size, float x, float baseline,
                std::vector<Glyph>& out, bool outlined = false) const;
    float ascent(float size) const { return ascent_ * size; }
    float descent(float size) const { return descent_ * size; }  // negative
    float lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }

private:
    using Packed = FontAtlas::Packed;
    const Packed* find(char32_t c) const;
    void upload(const FontAtlas& atlas);

    std::vector<Packed> packed_;  // per range of FontAtlas::ranges(), concatenated
    GLuint texture_ = 0, outlined_ = 0;
    float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;  // per unit of size
};

}  // namespace device
