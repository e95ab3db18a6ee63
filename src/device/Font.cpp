#include "device/Font.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>

namespace device {

namespace {

constexpr int atlasSide = 1024;
constexpr char32_t replacement = 0xFFFD;

// Continuation bytes of a UTF-8 sequence, and the smallest code point it may encode.
bool leadByte(unsigned char b, int* extra, char32_t* value, char32_t* minimum) {
    if (b < 0x80) { *extra = 0; *value = b; *minimum = 0; return true; }
    if ((b & 0xE0) == 0xC0) { *extra = 1; *value = b & 0x1F; *minimum = 0x80; return true; }
    if ((b & 0xF0) == 0xE0) { *extra = 2; *value = b & 0x0F; *minimum = 0x800; return true; }
    if ((b & 0xF8) == 0xF0) { *extra = 3; *value = b & 0x07; *minimum = 0x10000; return true; }
    return false;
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
    if (texture_ && gl::DeleteTextures) gl::DeleteTextures(1, &texture_);
}

bool Font::load(const std::string& path, engine::Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.warning("font " + path + ": cannot open; texts are not drawn");
        return false;
    }
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::size_t>(in.tellg());
    if (size == 0 || size > maxFileBytes) {
        log.warning("font " + path + ": unusable size " + std::to_string(size) + "; texts are not drawn");
        return false;
    }
    in.seekg(0);
    std::vector<unsigned char> data(size);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    stbtt_fontinfo info;
    if (!in || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        log.warning("font " + path + ": not a TrueType font; texts are not drawn");
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float unit = stbtt_ScaleForPixelHeight(&info, 1.0f);
    ascent_ = static_cast<float>(ascent) * unit;
    descent_ = static_cast<float>(descent) * unit;
    lineGap_ = static_cast<float>(gap) * unit;

    ranges_ = {{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}, {replacement, 1}};
    std::vector<stbtt_packedchar> chars;
    for (const Range& r : ranges_) chars.resize(chars.size() + static_cast<std::size_t>(r.count));
    std::vector<stbtt_pack_range> packRanges;
    std::size_t offset = 0;
    for (const Range& r : ranges_) {
        stbtt_pack_range p{};
        p.font_size = bakedSize;
        p.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        p.num_chars = r.count;
        p.chardata_for_range = chars.data() + offset;
        packRanges.push_back(p);
        offset += static_cast<std::size_t>(r.count);
    }
    std::vector<unsigned char> atlas(static_cast<std::size_t>(atlasSide) * atlasSide);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas.data(), atlasSide, atlasSide, 0, 1, nullptr)) {
        log.warning("font " + path + ": cannot bake; texts are not drawn");
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    // Glyphs missing from the face pack as empty boxes; '?' stands in for them when drawn.
    stbtt_PackFontRanges(&pack, data.data(), 0, packRanges.data(), static_cast<int>(packRanges.size()));
    stbtt_PackEnd(&pack);
    packed_.clear();
    for (const auto& c : chars) packed_.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2});

    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // White with the coverage as alpha: a glyph is then a picture tinted by the text's
    // colour, drawn by the same simple program as every other picture of the UI.
    std::vector<unsigned char> rgba(atlas.size() * 4, 255);
    for (std::size_t i = 0; i < atlas.size(); ++i) rgba[i * 4 + 3] = atlas[i];
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlasSide, atlasSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

const Font::Packed* Font::find(char32_t c) const {
    std::size_t offset = 0;
    for (const Range& r : ranges_) {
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
                  std::vector<Glyph>& out) const {
    const float scale = size / bakedSize;
    for (char32_t c : line) {
        const Packed* p = find(c);
        if (!p) continue;
        if (p->x1 > p->x0)
            out.push_back({x + p->xoff * scale, baseline - p->yoff2 * scale, x + p->xoff2 * scale,
                           baseline - p->yoff * scale, static_cast<float>(p->x0) / atlasSide,
                           static_cast<float>(p->y0) / atlasSide, static_cast<float>(p->x1) / atlasSide,
                           static_cast<float>(p->y1) / atlasSide});
        x += p->xadvance * scale;
    }
}

}  // namespace device
