#include "device/Font.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "device/TextureCache.h"

namespace device {

namespace {

constexpr int atlasSide = FontAtlas::side;
constexpr char32_t replacement = FontAtlas::replacement;

// Continuation bytes of a UTF-8 sequence, and the smallest code point it may encode.
bool leadByte(unsigned char b, int* extra, char32_t* value, char32_t* minimum) {
    if (b < 0x80) { *extra = 0; *value = b; *minimum = 0; return true; }
    if ((b & 0xE0) == 0xC0) { *extra = 1; *value = b & 0x1F; *minimum = 0x80; return true; }
    if ((b & 0xF0) == 0xE0) { *extra = 2; *value = b & 0x0F; *minimum = 0x800; return true; }
    if ((b & 0xF8) == 0xF0) { *extra = 3; *value = b & 0x07; *minimum = 0x10000; return true; }
    return false;
}

// A pixel of RGBA bytes as one word, so a row is written a word at a time.
std::uint32_t rgbaWord(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    if constexpr (std::endian::native == std::endian::little)
        return r | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
    else
        return static_cast<std::uint32_t>(r) << 24 | static_cast<std::uint32_t>(g) << 16 | static_cast<std::uint32_t>(b) << 8 | a;
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        int extra = 0;
        char32_t value = 0, minimum = 0;
        if (!leadByte(static_cast<unsigned char>(text[i]), &extra, &value, &minimum)) {
            out.push_back(replacement);
            ++i;
            continue;
        }
        std::size_t k = 1;
        for (; k <= static_cast<std::size_t>(extra); ++k) {
            if (i + k >= text.size()) break;
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) break;
            value = (value << 6) | (b & 0x3F);
        }
        const bool complete = k == static_cast<std::size_t>(extra) + 1;
        const bool valid = complete && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        out.push_back(valid ? value : replacement);
        i += k;
    }
    return out;
}

Font::~Font() {
    if (!gl::DeleteTextures) return;
    if (texture_) gl::DeleteTextures(1, &texture_);
    if (outlined_) gl::DeleteTextures(1, &outlined_);
}

bool Font::load(const std::string& path, engine::Log& log, const std::string& bakedPath) {
    FontAtlas atlas;
    std::string why;
    if (bakedPath.empty() || !atlas.read(bakedPath, path, &why)) {
        if (!bakedPath.empty()) log.warning("font atlas " + bakedPath + ": " + why + "; baking it from " + path);
        std::string warning;
        if (!atlas.bake(path, &why, &warning)) {
            log.warning("font " + path + ": " + why + "; texts are not drawn");
            return false;
        }
        if (!warning.empty()) log.warning("font " + path + ": " + warning);
    }
    ascent_ = atlas.ascent;
    descent_ = atlas.descent;
    lineGap_ = atlas.lineGap;
    packed_ = atlas.packed;
    upload(atlas);
    return true;
}

// Two pictures of the atlas, each with its mip chain (a text drawn at a third of the baked
// size then samples a small level: sampling the full atlas at that scale cost the software
// renderer milliseconds a frame). Plain: white with the coverage as alpha, a glyph tinted by
// the text's colour. Outlined: the coverage as colour over the rim as alpha, so the glyph
// shows in its colour inside a dark rim. Each level goes up in bands of rows through one
// small buffer, which stays in the cache.
void Font::upload(const FontAtlas& atlas) {
    constexpr int bandRows = 32;
    std::vector<std::uint32_t> band(static_cast<std::size_t>(FontAtlas::side) * bandRows);
    // levelPixels(level) gives the level's pixel(i), i counted along its rows.
    const auto picture = [&](auto levelPixels) {
        const GLuint id = makeRgbaTexture(FontAtlas::side, FontAtlas::side, FontAtlas::levels());
        for (int level = 0; level < FontAtlas::levels(); ++level) {
            const auto pixel = levelPixels(level);
            const int side = FontAtlas::levelSide(level);
            for (int row = 0; row < side; row += bandRows) {
                const int rows = std::min(bandRows, side - row);
                const std::size_t first = static_cast<std::size_t>(row) * side, count = static_cast<std::size_t>(rows) * side;
                for (std::size_t i = 0; i < count; ++i) band[i] = pixel(first + i);
                gl::TexSubImage2D(GL_TEXTURE_2D, level, 0, row, side, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
            }
        }
        return id;
    };
    texture_ = picture([&](int level) {
        const unsigned char* alpha = atlas.coverage(level);
        return [alpha](std::size_t i) { return rgbaWord(255, 255, 255, alpha[i]); };
    });
    outlined_ = picture([&](int level) {
        const unsigned char *colour = atlas.coverage(level), *alpha = atlas.rim(level);
        return [colour, alpha](std::size_t i) { return rgbaWord(colour[i], colour[i], colour[i], alpha[i]); };
    });
}

const Font::Packed* Font::find(char32_t c) const {
    std::size_t offset = 0;
    for (const FontAtlas::Range& r : FontAtlas::ranges()) {
        if (c >= r.first && c < r.first + static_cast<char32_t>(r.count)) {
            const Packed& p = packed_[offset + (c - r.first)];
            if (p.x1 > p.x0 || p.xadvance > 0) return &p;
            break;
        }
        offset += static_cast<std::size_t>(r.count);
    }
    return c == U'?' ? nullptr : find(U'?');
}

float Font::width(const std::vector<char32_t>& line, float size) const {
    float w = 0;
    for (char32_t c : line)
        if (const Packed* p = find(c)) w += p->xadvance;
    return w * size / bakedSize;
}

void Font::layout(const std::vector<char32_t>& line, float size, float x, float baseline,
                  std::vector<Glyph>& out, bool outlined) const {
    const float scale = size / bakedSize;
    const float grow = outlined ? static_cast<float>(outline) : 0.0f;  // baked pixels
    for (char32_t c : line) {
        const Packed* p = find(c);
        if (!p) continue;
        if (p->x1 > p->x0)
            out.push_back({x + (p->xoff - grow) * scale, baseline - (p->yoff2 + grow) * scale,
                           x + (p->xoff2 + grow) * scale, baseline - (p->yoff - grow) * scale,
                           (static_cast<float>(p->x0) - grow) / atlasSide, (static_cast<float>(p->y0) - grow) / atlasSide,
                           (static_cast<float>(p->x1) + grow) / atlasSide, (static_cast<float>(p->y1) + grow) / atlasSide});
        x += p->xadvance * scale;
    }
}

}  // namespace device
