#include "device/UiPainter.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "device/Shader.h"

namespace device {

namespace {

const char* vertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Mode 0: picture times colour; 1: glyph coverage from the atlas's red channel; 2: a disc
// whose texture coordinates run from -1 to 1 across it.
const char* fragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (vMode < 0.5) {
        fragColor = texture(uTexture, vUv) * vColor;
    } else if (vMode < 1.5) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    } else {
        float d = length(vUv);
        float edge = fwidth(d);
        fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(1.0 - edge, 1.0, d)));
    }
}
)";

}  // namespace

UiPainter::~UiPainter() {
    if (!gl::DeleteBuffers) return;
    gl::DeleteBuffers(1, &buffer_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteProgram(program_);
}

bool UiPainter::init(std::string* error) {
    program_ = buildProgram(vertexShader, fragmentShader, error);
    if (!program_) return false;
    projection_ = gl::GetUniformLocation(program_, "uProjection");
    texture_ = gl::GetUniformLocation(program_, "uTexture");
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
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    gl::BindVertexArray(0);
    return true;
}

void UiPainter::begin(const Canvas& canvas, int pixelWidth, int pixelHeight, int left, int bottom) {
    drawCalls_ = 0;
    vertices_.clear();
    current_ = white_;
    gl::Viewport(left, bottom, pixelWidth, pixelHeight);
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(program_);
    const glm::mat4 projection = glm::ortho(0.0f, Canvas::width, 0.0f, canvas.height, -1.0f, 1.0f);
    gl::UniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));
    gl::Uniform1i(texture_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
}

void UiPainter::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     engine::Color c, Mode mode, GLuint texture) {
    if (texture != current_) {
        flush();
        current_ = texture;
    }
    const auto m = static_cast<float>(mode);
    const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a, m}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a, m},
        d{x1, y1, u1, v1, c.r, c.g, c.b, c.a, m}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a, m};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiPainter::rect(const CanvasRect& r, engine::Color color, GLuint texture) {
    quad(r.left, r.bottom, r.right(), r.top(), 0, 0, 1, 1, color, Picture, texture ? texture : white_);
}

void UiPainter::disc(const CanvasRect& r, engine::Color color) {
    // The disc's texture coordinates stand in for its shape; any texture will do.
    quad(r.left, r.bottom, r.right(), r.top(), -1, -1, 1, 1, color, Disc, current_);
}

void UiPainter::text(std::string_view utf8, float size, const CanvasRect& r, engine::UIText::Align align,
                     engine::Color color) {
    if (!font_.ready() || !(size > 0) || utf8.empty()) return;
    std::vector<std::vector<char32_t>> lines(1);
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n') lines.emplace_back();
        else lines.back().push_back(c);
    }
    const float lineHeight = font_.lineHeight(size);
    const float blockHeight = lineHeight * static_cast<float>(lines.size() - 1) + font_.ascent(size) -
                              font_.descent(size);
    float baseline = r.centreY() + blockHeight / 2 - font_.ascent(size);
    std::vector<Font::Glyph> glyphs;
    for (const auto& line : lines) {
        const float w = font_.width(line, size);
        float x = r.left;
        if (align == engine::UIText::Align::Center) x = r.centreX() - w / 2;
        if (align == engine::UIText::Align::Right) x = r.right() - w;
        glyphs.clear();
        font_.layout(line, size, x, baseline, glyphs);
        for (const auto& g : glyphs) quad(g.x0, g.y0, g.x1, g.y1, g.u0, g.v1, g.u1, g.v0, color, Glyph, font_.texture());
        baseline -= lineHeight;
    }
}

void UiPainter::flush() {
    if (vertices_.empty()) return;
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl::BindTexture(GL_TEXTURE_2D, current_);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::BindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

void UiPainter::end() {
    flush();
    gl::Disable(GL_BLEND);
}

}  // namespace device
