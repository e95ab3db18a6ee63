#include "device/layout/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "device/layout/MipChain.h"
#include "engine/services/Files.h"

namespace device {

namespace {

// Space between packed glyphs: room for each one's outline and for the mip levels'
// box filter not to blend neighbours together.
constexpr int glyphPadding = 2 * FontAtlas::outline + 4;
// The baked file's first bytes; the last one is its format's version.
constexpr char magic[8] = {'D', 'S', 'A', 'T', 'L', 'A', 'S', 1};
// How much of the face identifies it: the table directory, with every table's checksum.
constexpr std::size_t identifyingBytes = 64u << 10;
constexpr std::size_t packedBytes = 4 * 2 + 5 * 4;
constexpr const char* notAnAtlas = "not an atlas of this version of the game";

// The coverage grown by `radius` pixels in every direction (a square, which at the sizes
// texts are drawn reads as round): one horizontal and one vertical pass of a running max.
std::vector<unsigned char> grown(const std::vector<unsigned char>& coverage, int side, int radius) {
    std::vector<unsigned char> across(coverage.size()), out(coverage.size());
    const auto at = [side](int x, int y) { return static_cast<std::size_t>(y) * side + x; };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char m = 0;
            for (int d = std::max(0, x - radius); d <= std::min(side - 1, x + radius); ++d) m = std::max(m, coverage[at(d, y)]);
            across[at(x, y)] = m;
        }
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char m = 0;
            for (int d = std::max(0, y - radius); d <= std::min(side - 1, y + radius); ++d) m = std::max(m, across[at(x, d)]);
            out[at(x, y)] = m;
        }
    return out;
}

std::uint64_t fnv1a(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

std::size_t glyphCount() {
    std::size_t n = 0;
    for (const FontAtlas::Range& r : FontAtlas::ranges()) n += static_cast<std::size_t>(r.count);
    return n;
}

// The file, all little-endian: the magic; the side, baked size, outline and padding (u32);
// the face's size and hash (u64); the ranges (a u32 count, then each one's first and count);
// the metrics (3 f32); every glyph (4 u16, 5 f32); the level count (u32); then the pixels of
// both chains.
std::size_t headerBytes() { return sizeof magic + 4 * 4 + 2 * 8 + 4 + FontAtlas::ranges().size() * 8 + 3 * 4; }

// Where the pixels start, and the file's whole size: it has no optional parts, so a file of
// any other size is damaged.
std::size_t pixelsOffset() { return headerBytes() + glyphCount() * packedBytes + 4; }
std::size_t fileBytes(std::size_t chainBytes) { return pixelsOffset() + 2 * chainBytes; }

// Writes little-endian fields, so the file means the same on any machine.
class Writer {
public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    }
    void u16(std::uint32_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i))); }
    void u32(std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i))); }
    void u64(std::uint64_t v) { for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i))); }
    void f32(float v) {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    std::vector<unsigned char> out;
};

// Reads fields from bytes whose size was checked to hold all of them.
class Reader {
public:
    explicit Reader(const unsigned char* in) : in_(in) {}
    const unsigned char* take(std::size_t n) {
        const unsigned char* p = in_ + at_;
        at_ += n;
        return p;
    }
    std::uint64_t le(int n) {
        const unsigned char* p = take(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
        return v;
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(le(4)); }
    float f32() {
        const std::uint32_t u = u32();
        float v = 0;
        std::memcpy(&v, &u, 4);
        return v;
    }

private:
    const unsigned char* in_;
    std::size_t at_ = 0;
};

// The file mapped, or nullopt with *error: `missing` when there is none.
std::optional<engine::files::MappedFile> mapped(const std::string& path, std::size_t maxBytes, const std::string& missing,
                                                std::string* error) {
    try {
        auto file = engine::files::map(path, maxBytes);
        if (!file) *error = missing;
        return file;
    } catch (const engine::FileError& e) {
        *error = e.what();
        return std::nullopt;
    }
}

bool validGlyph(const FontAtlas::Packed& p) {
    const float metrics[] = {p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2};
    for (float m : metrics)
        if (!std::isfinite(m) || std::fabs(m) > 4 * FontAtlas::bakedSize) return false;
    return p.x0 <= p.x1 && p.y0 <= p.y1 && p.x1 <= FontAtlas::side && p.y1 <= FontAtlas::side;
}

// The header's bake settings and ranges, which must be this build's, and the face it names;
// why not, or empty.
std::string readSettings(Reader& in, std::uint64_t* faceBytes, std::uint64_t* faceHash) {
    for (int v : {FontAtlas::side, FontAtlas::bakedSize, FontAtlas::outline, glyphPadding})
        if (in.u32() != static_cast<std::uint32_t>(v)) return "baked with other settings";
    *faceBytes = in.le(8);
    *faceHash = in.le(8);
    if (in.u32() != FontAtlas::ranges().size()) return "baked for other characters";
    for (const FontAtlas::Range& r : FontAtlas::ranges())
        if (in.u32() != static_cast<std::uint32_t>(r.first) || in.u32() != static_cast<std::uint32_t>(r.count))
            return "baked for other characters";
    return "";
}

// The metrics and the glyphs, into the atlas; why they are unusable, or empty.
std::string readGlyphs(Reader& in, FontAtlas& atlas) {
    atlas.ascent = in.f32();
    atlas.descent = in.f32();
    atlas.lineGap = in.f32();
    for (float m : {atlas.ascent, atlas.descent, atlas.lineGap})
        if (!std::isfinite(m) || std::fabs(m) > 4) return "the font's metrics are damaged";
    for (std::size_t i = 0; i < glyphCount(); ++i) {
        FontAtlas::Packed p{};
        for (unsigned short* v : {&p.x0, &p.y0, &p.x1, &p.y1}) *v = static_cast<unsigned short>(in.le(2));
        for (float* v : {&p.xoff, &p.yoff, &p.xadvance, &p.xoff2, &p.yoff2}) *v = in.f32();
        if (!validGlyph(p)) return "glyph " + std::to_string(i) + " is damaged";
        atlas.packed.push_back(p);
    }
    return "";
}

}  // namespace

const std::vector<FontAtlas::Range>& FontAtlas::ranges() {
    static const std::vector<Range> all = {{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}, {replacement, 1}};
    return all;
}

int FontAtlas::levels() { return mipLevels(side, side); }

std::size_t FontAtlas::levelOffset(int level) {
    std::size_t offset = 0;
    for (int i = 0; i < level; ++i) offset += static_cast<std::size_t>(levelSide(i)) * levelSide(i);
    return offset;
}

bool FontAtlas::identify(const std::string& fontPath, Face* face, std::string* error) {
    const auto font = mapped(fontPath, maxFontBytes, "the font " + fontPath + " does not exist", error);
    if (!font) return false;
    face->bytes = font->size();
    face->hash = fnv1a(font->data(), std::min(font->size(), identifyingBytes));
    return true;
}

const unsigned char* FontAtlas::pixels() const {
    if (file_.data()) return file_.data() + pixelsAt_;
    return baked_.empty() ? nullptr : baked_.data();
}

bool FontAtlas::bake(const std::string& fontPath, std::string* error, std::string* warning) {
    const auto font = mapped(fontPath, maxFontBytes, "cannot open", error);
    if (!font) return false;
    const unsigned char* data = font->data();
    stbtt_fontinfo info;
    if (font->size() == 0 || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        *error = "not a TrueType font";
        return false;
    }
    int ascentUnits = 0, descentUnits = 0, gapUnits = 0;
    stbtt_GetFontVMetrics(&info, &ascentUnits, &descentUnits, &gapUnits);
    const float unit = stbtt_ScaleForPixelHeight(&info, 1.0f);
    ascent = static_cast<float>(ascentUnits) * unit;
    descent = static_cast<float>(descentUnits) * unit;
    lineGap = static_cast<float>(gapUnits) * unit;

    std::vector<stbtt_packedchar> chars(glyphCount());
    std::vector<stbtt_pack_range> packRanges;
    std::size_t offset = 0;
    for (const Range& r : ranges()) {
        stbtt_pack_range p{};
        p.font_size = bakedSize;
        p.first_unicode_codepoint_in_range = static_cast<int>(r.first);
        p.num_chars = r.count;
        p.chardata_for_range = chars.data() + offset;
        packRanges.push_back(p);
        offset += static_cast<std::size_t>(r.count);
    }
    std::vector<unsigned char> atlas(static_cast<std::size_t>(side) * side);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, atlas.data(), side, side, 0, glyphPadding, nullptr)) {
        *error = "cannot bake";
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    // Glyphs missing from the face pack as empty boxes; '?' stands in for them when drawn.
    const bool packedAll =
        stbtt_PackFontRanges(&pack, data, 0, packRanges.data(), static_cast<int>(packRanges.size())) != 0;
    stbtt_PackEnd(&pack);
    if (!packedAll && warning) *warning = "some glyphs do not fit the atlas and are drawn as '?'";
    packed.clear();
    for (const auto& c : chars) packed.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2});
    face_ = {font->size(), fnv1a(data, std::min(font->size(), identifyingBytes))};
    makeMipChains(atlas);
    return true;
}

void FontAtlas::makeMipChains(const std::vector<unsigned char>& atlas) {
    baked_.assign(2 * chainBytes(), 0);
    auto out = baked_.begin();
    for (std::vector<unsigned char> level : {atlas, grown(atlas, side, outline)})
        for (int i = 0; i < levels(); ++i) {
            out = std::copy(level.begin(), level.end(), out);
            if (i + 1 < levels()) level = halve(level, levelSide(i), levelSide(i), 1);
        }
}

bool FontAtlas::write(const std::string& bakedPath, std::string* error) const {
    if (packed.size() != glyphCount() || empty()) {
        *error = "nothing baked to write";
        return false;
    }
    Writer w;
    w.bytes(magic, sizeof magic);
    for (int v : {side, bakedSize, outline, glyphPadding}) w.u32(static_cast<std::uint32_t>(v));
    w.u64(face_.bytes);
    w.u64(face_.hash);
    w.u32(static_cast<std::uint32_t>(ranges().size()));
    for (const Range& r : ranges()) {
        w.u32(static_cast<std::uint32_t>(r.first));
        w.u32(static_cast<std::uint32_t>(r.count));
    }
    for (float v : {ascent, descent, lineGap}) w.f32(v);
    for (const Packed& p : packed) {
        for (unsigned short v : {p.x0, p.y0, p.x1, p.y1}) w.u16(v);
        for (float v : {p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2}) w.f32(v);
    }
    w.u32(static_cast<std::uint32_t>(levels()));
    w.bytes(coverage(0), 2 * chainBytes());
    try {
        engine::files::replace(bakedPath, w.out.data(), w.out.size());
    } catch (const engine::FileError& e) {
        *error = e.what();
        return false;
    }
    return true;
}

bool FontAtlas::read(const std::string& bakedPath, const std::string& fontPath, std::string* error) {
    *this = FontAtlas();
    // Mapped whatever its size (mapping allocates nothing): one of another size is not one.
    auto data = mapped(bakedPath, SIZE_MAX, "missing", error);
    if (!data) return false;
    if (data->size() != fileBytes(chainBytes()) || std::memcmp(data->data(), magic, sizeof magic) != 0) {
        *error = notAnAtlas;
        return false;
    }
    Reader in(data->data());
    in.take(sizeof magic);
    FontAtlas atlas;
    Face recorded;
    *error = readSettings(in, &recorded.bytes, &recorded.hash);
    if (!error->empty() || !identify(fontPath, &atlas.face_, error)) return false;
    if (!(atlas.face_ == recorded)) {
        *error = "baked from another font than " + fontPath;
        return false;
    }
    *error = readGlyphs(in, atlas);
    if (!error->empty()) return false;
    if (in.u32() != static_cast<std::uint32_t>(levels())) {
        *error = "baked with other mip levels";
        return false;
    }
    atlas.file_ = std::move(*data);
    atlas.pixelsAt_ = pixelsOffset();
    *this = std::move(atlas);
    return true;
}

}  // namespace device
