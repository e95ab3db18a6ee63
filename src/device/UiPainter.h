#pragma once
// Draws flat 2D shapes on the canvas over the 3D view: tinted rectangles and pictures,
// discs, and text. Shapes are gathered and drawn in as few calls as the textures allow.
#include <string>
#include <string_view>
#include <vector>

#include "device/Font.h"
#include "device/Gl.h"
#include "device/UiLayout.h"
#include "engine/core/Math.h"
#include "engine/ui/UIText.h"

namespace device {

class UiPainter {
public:
    UiPainter(GLuint whiteTexture, const Font& font) : white_(whiteTexture), font_(font) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool init(std::string* error);
    // Maps the canvas onto pixelWidth x pixelHeight pixels at left, bottom.
    void begin(const Canvas& canvas, int pixelWidth, int pixelHeight, int left = 0, int bottom = 0);
    // A rectangle filled with the texture (0: plain) times the colour.
    void rect(const CanvasRect& r, engine::Color color, GLuint texture = 0);
    // A filled disc inscribed in the rectangle.
    void disc(const CanvasRect& r, engine::Color color);
    // Text in the rectangle: lines split at '\n', centred vertically, aligned horizontally.
    void text(std::string_view utf8, float size, const CanvasRect& r, engine::UIText::Align align,
              engine::Color color);
    void end();
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, mode;
    };
    enum Mode { Picture = 0, Glyph = 1, Disc = 2 };
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, engine::Color c,
              Mode mode, GLuint texture);
    void flush();

    GLuint white_;
    const Font& font_;
    GLuint program_ = 0, vao_ = 0, buffer_ = 0;
    GLint projection_ = -1, texture_ = -1;
    GLuint current_ = 0;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace device
