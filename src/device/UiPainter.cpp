#include "device/UiPainter.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "device/Shader.h"
#include "device/TextureCache.h"

namespace device {

namespace {

const char* vertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// One small program per kind of shape. The software renderer draws a plain colour or one
// texture times a colour, blended, on a fast path of its own; a single shader choosing
// between kinds per pixel would take its general path for every pixel of the UI. Glyphs and
// discs are pictures too: from the font's atlas and from a disc texture.
const char* fragmentShaders[] = {
    // Picture: the texture times the colour.
    R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)",
    // Plain: the colour alone.
    R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)"};

// A white disc filling the square, its edge smoothed over about a pixel of the texture.
GLuint discTexture(FlatMiddle* middle) {
    constexpr int side = 256;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / side * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / side * 2 - 1;
            const float outside = (std::sqrt(dx * dx + dy * dy) - 1) * side / 2;  // in texels
            pixels[(static_cast<std::size_t>(y) * side + x) * 4 + 3] =
                static_cast<unsigned char>(255 * std::clamp(0.5f - outside, 0.0f, 1.0f));
        }
    *middle = findFlatMiddle(pixels.data(), side, side);
    return uploadRgba(pixels.data(), side, side, false);
}

}  // namespace

UiPainter::~UiPainter() {
    if (!gl::DeleteBuffers) return;
    gl::DeleteBuffers(1, &buffer_);
    gl::DeleteVertexArrays(1, &vao_);
    for (const Program& p : programs_) gl::DeleteProgram(p.id);
    gl::DeleteTextures(1, &disc_);
}

bool UiPainter::init(std::string* error) {
    disc_ = discTexture(&discMiddle_);
    for (std::size_t mode = 0; mode < programs_.size(); ++mode) {
        Program& p = programs_[mode];
        p.id = buildProgram(vertexShader, fragmentShaders[mode], error);
        if (!p.id) return false;
        p.projection = gl::GetUniformLocation(p.id, "uProjection");
        p.texture = gl::GetUniformLocation(p.id, "uTexture");
    }
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &buffer_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    gl::BindVertexArray(0);
    return true;
}

void UiPainter::begin(const Canvas& canvas, int pixelWidth, int pixelHeight, int left, int bottom) {
    drawCalls_ = 0;
    vertices_.clear();
    batches_.clear();
    canvas_ = canvas;
    viewport_ = {left, bottom, pixelWidth, pixelHeight};
    below_ = 1;
}

void UiPainter::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     engine::Color c, Mode mode, GLuint texture) {
    if (!(c.a > 0)) return;  // draws nothing (a veil that only catches taps)
    // Plain shapes sample nothing: they join the batch before them whatever its texture.
    const bool sampled = mode == Picture;
    if (batches_.empty() || batches_.back().mode != mode || (sampled && batches_.back().texture != texture))
        batches_.push_back({mode, sampled ? texture : white_, static_cast<GLint>(vertices_.size()), 0});
    const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
        d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
    batches_.back().count += 6;
}

void UiPainter::rect(const CanvasRect& r, engine::Color color) {
    if (coversCanvas(r) && color.a >= 1) hideAllBefore();
    else if (darkVeil(r, color)) return;
    quad(r.left, r.bottom, r.right(), r.top(), 0, 0, 1, 1, color, Plain, 0);
}

bool UiPainter::coversCanvas(const CanvasRect& r) const {
    return r.left <= 0 && r.bottom <= 0 && r.right() >= Canvas::width && r.top() >= canvas_.height;
}

// An opaque shape over the whole canvas (the ad's screen) leaves nothing before it in sight:
// those shapes are dropped, and belowShade() tells that the 3D view need not be drawn.
void UiPainter::hideAllBefore() {
    vertices_.clear();
    batches_.clear();
    below_ = 0;
}

// With a flat middle: four sampled strips around it (bottom, top, left, right), then the
// middle in its colour times the tint. Every piece keeps the whole picture's mapping of
// texture to canvas, and neighbours share their edges, so no pixel is drawn twice.
void UiPainter::picture(const CanvasRect& r, engine::Color color, GLuint texture, const FlatMiddle& flat) {
    if (flat.empty()) {
        quad(r.left, r.bottom, r.right(), r.top(), 0, 0, 1, 1, color, Picture, texture);
        return;
    }
    const float x0 = r.left, x3 = r.right(), y0 = r.bottom, y3 = r.top();
    const float x1 = x0 + r.width * flat.u0, x2 = x0 + r.width * flat.u1;
    const float y1 = y0 + r.height * flat.v0, y2 = y0 + r.height * flat.v1;
    quad(x0, y0, x3, y1, 0, 0, 1, flat.v0, color, Picture, texture);
    quad(x0, y2, x3, y3, 0, flat.v1, 1, 1, color, Picture, texture);
    quad(x0, y1, x1, y2, 0, flat.v0, flat.u0, flat.v1, color, Picture, texture);
    quad(x2, y1, x3, y2, flat.u1, flat.v0, 1, flat.v1, color, Picture, texture);
    const engine::Color middle{color.r * flat.color.r, color.g * flat.color.g, color.b * flat.color.b,
                               color.a * flat.color.a};
    quad(x1, y1, x2, y2, 0, 0, 1, 1, middle, Plain, 0);
}

// A black veil over the whole canvas darkens everything drawn before it by 1 - alpha:
// instead of blending a full screen of pixels, the shapes before it (and the 3D view, see
// belowShade) take that shade in their colours, which blends to the same picture.
bool UiPainter::darkVeil(const CanvasRect& r, engine::Color c) {
    if (c.r != 0 || c.g != 0 || c.b != 0 || !(c.a < 1) || !coversCanvas(r)) return false;
    const float keep = 1 - c.a;
    for (Vertex& v : vertices_) {
        v.r *= keep;
        v.g *= keep;
        v.b *= keep;
    }
    below_ *= keep;
    return true;
}

void UiPainter::disc(const CanvasRect& r, engine::Color color) {
    picture(r, color, disc_, discMiddle_);
}

void UiPainter::text(std::string_view utf8, float size, const CanvasRect& r, engine::UIText::Align align,
                     engine::Color color, engine::UIText::Face face) {
    const Font& font = face == engine::UIText::Face::Display && display_.ready() ? display_ : font_;
    if (!font.ready() || !(size > 0) || utf8.empty() || !(color.a > 0)) return;
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n') lines.emplace_back();
        else lines.back().push_back(c);
    }
    const float lineHeight = font.lineHeight(size);
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + font.ascent(size) -
                              font.descent(size);
    float baseline = r.centreY() + blockHeight / 2 - font.ascent(size);
    // Light texts get the outlined glyphs: legible over a bright floor or obstacle too. A dark
    // text sits on a light panel of its own and keeps plain glyphs.
    const bool outlined = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b >= 0.5f;
    const GLuint atlas = outlined ? font.outlinedTexture() : font.texture();
    std::vector<Font::Glyph> glyphs;
    for (const auto& line : lines) {
        const float w = font.width(line, size);
        float x = r.left;
        if (align == engine::UIText::Align::Center) x = r.centreX() - w / 2;
        if (align == engine::UIText::Align::Right) x = r.right() - w;
        glyphs.clear();
        font.layout(line, size, x, baseline, glyphs, outlined);
        for (const auto& g : glyphs) quad(g.x0, g.y0, g.x1, g.y1, g.u0, g.v1, g.u1, g.v0, color, Picture, atlas);
        baseline -= lineHeight;
    }
}

// The frame's shapes go to the GL in one upload: rewriting the vertex buffer between draws
// would make the software renderer finish every earlier draw first.
void UiPainter::end() {
    gl::Viewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 projection = glm::ortho(0.0f, Canvas::width, 0.0f, canvas_.height, -1.0f, 1.0f);
    for (const Program& p : programs_) {
        gl::UseProgram(p.id);
        gl::UniformMatrix4fv(p.projection, 1, GL_FALSE, glm::value_ptr(projection));
        if (p.texture >= 0) gl::Uniform1i(p.texture, 0);
    }
    gl::ActiveTexture(GL_TEXTURE0);
    if (!vertices_.empty()) {
        gl::BindVertexArray(vao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                       vertices_.data(), GL_STREAM_DRAW);
        const Batch* previous = nullptr;  // the programs were all just set up: the first batch picks its own
        for (const Batch& b : batches_) {
            if (!previous || previous->mode != b.mode) gl::UseProgram(programs_[b.mode].id);
            if (!previous || previous->texture != b.texture) gl::BindTexture(GL_TEXTURE_2D, b.texture);
            gl::DrawArrays(GL_TRIANGLES, b.first, b.count);
            previous = &b;
        }
        gl::BindVertexArray(0);
    }
    drawCalls_ = static_cast<int>(batches_.size());
    batches_.clear();
    vertices_.clear();
    gl::Disable(GL_BLEND);
    if (finishFrames_) gl::Finish();
}

}  // namespace device
