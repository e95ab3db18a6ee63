#pragma once
// Draws flat 2D shapes on the canvas over the 3D view: tinted rectangles and pictures,
// discs, and text. Shapes are gathered between begin() and end() and drawn at end(), in
// order, in as few calls as their kinds and textures allow; the 3D view is drawn between
// the two, with belowShade(), so that a full-screen dark veil need not be blended over it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "device/FlatMiddle.h"
#include "device/Font.h"
#include "device/Gl.h"
#include "device/layout/UiLayout.h"
#include "engine/core/Math.h"
#include "engine/ui/UIText.h"

namespace device {

class UiPainter {
public:
    // Display texts take the display font, or the body font while that has no atlas.
    UiPainter(GLuint whiteTexture, const Font& font, const Font& display)
        : white_(whiteTexture), font_(font), display_(display) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool init(std::string* error);
    // Maps the canvas onto pixelWidth x pixelHeight pixels at left, bottom.
    void begin(const Canvas& canvas, int pixelWidth, int pixelHeight, int left = 0, int bottom = 0);
    // A rectangle of plain colour.
    void rect(const CanvasRect& r, engine::Color color);
    // A rectangle filled with the texture times the colour; the texture's flat middle, if it
    // has one, is drawn as a plain colour (the same pixels, no texels read).
    void picture(const CanvasRect& r, engine::Color color, GLuint texture, const FlatMiddle& flat = {});
    // A filled disc inscribed in the rectangle.
    void disc(const CanvasRect& r, engine::Color color);
    // Text in the rectangle: lines split at '\n', centred vertically, aligned horizontally.
    void text(std::string_view utf8, float size, const CanvasRect& r, engine::UIText::Align align,
              engine::Color color, engine::UIText::Face face = engine::UIText::Face::Body);
    // How much the shapes gathered so far darken what lies under them all (1: not at all; 0:
    // an opaque shape covers the whole canvas, so nothing under it shows).
    float belowShade() const { return below_; }
    void end();
    int drawCalls() const { return drawCalls_; }
    // For measurements: end() waits until the GPU has drawn the frame, so a frame's time
    // includes its drawing (benchmarks set it; the game does not).
    void finishFrames(bool on) { finishFrames_ = on; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    enum Mode { Picture = 0, Plain = 1 };
    struct Program {
        GLuint id = 0;
        GLint projection = -1, texture = -1;
    };
    bool coversCanvas(const CanvasRect& r) const;
    void hideAllBefore();
    bool darkVeil(const CanvasRect& r, engine::Color color);
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, engine::Color c,
              Mode mode, GLuint texture);

    GLuint white_;
    const Font& font_;
    const Font& display_;
    std::array<Program, 2> programs_{};  // by Mode
    GLuint vao_ = 0, buffer_ = 0;
    GLuint disc_ = 0;  // texture: a white disc
    FlatMiddle discMiddle_;
    struct Batch {  // consecutive shapes of one kind and texture: one draw call
        Mode mode;
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    std::vector<Batch> batches_;
    std::vector<Vertex> vertices_;
    Canvas canvas_{};
    std::array<int, 4> viewport_{};  // left, bottom, width, height in pixels
    float below_ = 1;
    int drawCalls_ = 0;
    bool finishFrames_ = false;
};

}  // namespace device
