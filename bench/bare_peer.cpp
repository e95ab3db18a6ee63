// bare_peer: the least an SDL2 + OpenGL ES 3 program can draw that looks like a frame of
// the game: a full-screen textured quad behind one textured, lit sphere, nothing else (no
// engine, no assets, no UI, no audio). The performance record sets the game's frame time,
// start-up and memory beside this program's, measured the same way.
//
//   bare_peer [--frames N] [--size WxH] [--finish]
//
// Prints one line: frames drawn, the mean and median frame time after the first frame, the
// processor time per frame of the whole process (all of the renderer's threads), and the
// time from main() to the first frame drawn.
#include <SDL.h>
#include <sys/resource.h>
// This must come before the gl3.h include, since the header declares the gl* functions called
// directly below only when the macro is set.
#define GL_GLES_PROTOTYPES 1
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of the whole process so far (every thread, the renderer's too), in ms.
double processorMs() {
    // User and system time are added, with seconds scaled up and microseconds scaled down to
    // milliseconds: 1 s and 500000 us give 1500 ms.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The normal goes through without uTransform, so the light is worked out in the mesh's own space.
// The three locations must match the attribute indices set in upload().
const char* vertexSource = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = aNormal;
    vUv = aUv;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// uLit switches the lighting without a second program: at 0 the mix gives 1.0 and the texture
// shows unchanged, at 1 the light runs from 0.4 facing away to 1.0 facing the light.
const char* fragmentSource = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uLit;
out vec4 fragColor;
void main() {
    float light = mix(1.0, 0.4 + 0.6 * max(dot(normalize(vNormal), normalize(vec3(0.25, 1.0, 0.35))), 0.0), uLit);
    fragColor = vec4(texture(uTexture, vUv).rgb * light, 1.0);
}
)";

// Needs a current GL context. A shader that does not compile ends the whole process with exit code
// 1 after printing the log, so callers use the result without a check.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "bare_peer: shader: %s\n", log);
        std::exit(1);
    }
    return shader;
}

// The vertex array object remembers the attribute layout and the index buffer, so binding vao is
// all a draw needs. count is the number of indices, not of triangles or vertices.
struct Mesh {
    GLuint vao = 0;
    GLsizei count = 0;
};

// Expects eight floats per vertex: position, normal, then texture coordinates. The buffer names
// are not kept, so the buffers last until the context is deleted.
Mesh upload(const std::vector<float>& vertices, const std::vector<unsigned short>& indices) {
    Mesh m;
    GLuint buffers[2];
    glGenVertexArrays(1, &m.vao);
    // Bound before the buffers because the index buffer binding is recorded in whichever vertex
    // array is current.
    glBindVertexArray(m.vao);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned short)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    // Each pointer call captures the buffer now bound to GL_ARRAY_BUFFER. Offsets are in bytes: 0,
    // 12 and 24 within a stride of 32.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    m.count = static_cast<GLsizei>(indices.size());
    return m;
}

// A sphere of radius 0.5, 24 segments by 16 rings, counter-clockwise from outside.
Mesh sphere() {
    const int segments = 24, rings = 16;
    const float pi = 3.14159265f;
    std::vector<float> v;
    std::vector<unsigned short> i;
    // Both loops include their end, giving 17 x 25 = 425 vertices. The last column repeats the
    // first one's positions with its own u, so the texture does not run backwards across the seam.
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float polar = pi * r / rings, a = 2 * pi * s / segments;
            const float n[3] = {std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)};
            v.insert(v.end(), {0.5f * n[0], 0.5f * n[1], 0.5f * n[2], n[0], n[1], n[2],
                               1 - static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings});
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // a0 and a1 are neighbours on one ring, b0 and b1 lie below them on the next. With 25
            // vertices per ring, r = 1 and s = 0 give 25, 26, 50 and 51. Indices stay under 425,
            // well within 16 bits. The order a0, a1, b0 matters because back faces are culled; at
            // the poles one triangle of each pair has no area.
            const auto a0 = static_cast<unsigned short>(r * (segments + 1) + s), a1 = static_cast<unsigned short>(a0 + 1);
            const auto b0 = static_cast<unsigned short>(a0 + segments + 1), b1 = static_cast<unsigned short>(b0 + 1);
            i.insert(i.end(), {a0, a1, b0, a1, b1, b0});
        }
    return upload(v, i);
}

Mesh screenQuad() {
    // The corners are already in clip space and are drawn with the identity matrix. Depth 0.999
    // passes the test against the cleared 1.0 yet stays behind the sphere, whose depth is at most
    // about 0.95. Texture coordinates up to 4 and 6 repeat the picture 4 times across and 6 times
    // up.
    return upload({-1, -1, 0.999f, 0, 0, 1, 0, 0, 1, -1, 0.999f, 0, 0, 1, 4, 0,
                   1, 1, 0.999f, 0, 0, 1, 4, 6, -1, 1, 0.999f, 0, 0, 1, 0, 6},
                  {0, 1, 2, 0, 2, 3});
}

// A 128 x 128 checker with a gradient, linear filtering, repeating.
GLuint texture() {
    const int side = 128;
    std::vector<unsigned char> pixels(side * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char* p = &pixels[(y * side + x) * 4];
            // Squares are 16 pixels wide, so there are 8 along each side; the parity of column
            // plus row picks the colour.
            const bool dark = ((x / 16) + (y / 16)) % 2;
            p[0] = static_cast<unsigned char>(dark ? 60 : 200);
            // Runs from 80 to 207 up the picture, so it fits a byte without wrapping.
            p[1] = static_cast<unsigned char>(80 + y);
            p[2] = static_cast<unsigned char>(dark ? 120 : 230);
            p[3] = 255;
        }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 is uploaded, and the default minifying filter needs mipmaps; without this line
    // the texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

// A perspective view of a point 3 units in front of the camera, turned by `angle` about y,
// as a column-major matrix.
void sphereTransform(float aspect, float angle, float out[16]) {
    // 0.5236 is half the vertical field of view in radians, about 30 degrees, so f is about 1.732.
    const float f = 1.0f / std::tan(0.5236f), nearPlane = 0.1f, farPlane = 100.0f;
    // The scale turns the mesh's radius of 0.5 into 1, so the sphere lies between 2 and 4 units
    // from the camera, inside the near and far planes.
    const float c = std::cos(angle), s = std::sin(angle), scale = 2.0f;
    // model: rotate about y and scale; view: translate by -3 along z.
    const float model[16] = {c * scale, 0, -s * scale, 0, 0, scale, 0, 0, s * scale, 0, c * scale, 0, 0, 0, -3, 1};
    // The -1 copies the negated view z into w, which makes the perspective divide shrink distant
    // points. Dividing by aspect keeps the sphere round in a window that is not square.
    const float projection[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farPlane + nearPlane) / (nearPlane - farPlane), -1,
                                  0, 0, 2 * farPlane * nearPlane / (nearPlane - farPlane), 0};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Computes projection times model, with element (row, col) stored at col * 4 + row.
            // Swapping the factors would move the sphere before projecting it wrongly.
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + row] * model[col * 4 + k];
            out[col * 4 + row] = sum;
        }
}

// A null message means help was asked for: the text goes to stdout with exit code 0. With a
// message it goes to stderr with 2, distinct from the 1 used for SDL and shader failures.
int usage(const char* message) {
    if (message) std::fprintf(stderr, "bare_peer: %s\n", message);
    std::fprintf(message ? stderr : stdout,
                 "usage: bare_peer [--frames N] [--size WxH] [--finish]\n"
                 "  --frames N   frames to draw (default 600)\n"
                 "  --size WxH   window size (default 540x960, the game's)\n"
                 "  --finish     wait for the GPU after every frame (glFinish)\n");
    return message ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else so that the first-frame time includes SDL start-up, shader
    // compilation and uploads.
    const Clock::time_point start = Clock::now();
    int frames = 600, width = 540, height = 960;
    bool finish = false;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "--help") return usage(nullptr);
        if (arg == "--finish") {
            finish = true;
        } else if (arg == "--frames" && a + 1 < argc) {
            // atoi gives 0 for text that is not a number, so the check below rejects that too.
            frames = std::atoi(argv[++a]);
            if (frames < 1) return usage("--frames needs a positive number");
        } else if (arg == "--size" && a + 1 < argc) {
            if (std::sscanf(argv[++a], "%dx%d", &width, &height) != 2 || width < 1 || height < 1)
                return usage("--size needs WxH");
        } else {
            // An option given last without its value also ends up here.
            return usage(("unknown argument " + arg).c_str());
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_peer: %s\n", SDL_GetError());
        return 1;
    }
    // These attributes apply to windows and contexts created afterwards, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare_peer", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL);
    // A failed window leaves the context null too, so one check covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_peer: %s\n", SDL_GetError());
        return 1;
    }
    // Turns off waiting for the display's refresh, which would otherwise set the frame time.
    SDL_GL_SetSwapInterval(0);

    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(program);
    // Locations exist only once the program is linked.
    const GLint transform = glGetUniformLocation(program, "uTransform"), lit = glGetUniformLocation(program, "uLit");
    const Mesh ball = sphere(), backdrop = screenQuad();
    const GLuint picture = texture();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    std::vector<double> frameMs;
    double firstFrameMs = 0, processorAfterFirst = 0;
    Clock::time_point last = Clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) frames = frame;
        }
        glViewport(0, 0, width, height);
        glClearColor(0.08f, 0.09f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glUseProgram(program);
        glBindTexture(GL_TEXTURE_2D, picture);
        // The backdrop is drawn unlit; both uniforms are set again before the sphere because the
        // two draws share one program.
        glUniform1f(lit, 0);
        glUniformMatrix4fv(transform, 1, GL_FALSE, identity);
        glBindVertexArray(backdrop.vao);
        glDrawElements(GL_TRIANGLES, backdrop.count, GL_UNSIGNED_SHORT, nullptr);
        float m[16];
        // The cast prevents integer division, which would make 540 / 960 zero. The angle grows by
        // 0.02 radians a frame, a full turn in about 314 frames.
        sphereTransform(static_cast<float>(width) / height, 0.02f * frame, m);
        glUniform1f(lit, 1);
        glUniformMatrix4fv(transform, 1, GL_FALSE, m);
        glBindVertexArray(ball.vao);
        glDrawElements(GL_TRIANGLES, ball.count, GL_UNSIGNED_SHORT, nullptr);
        SDL_GL_SwapWindow(window);
        // The first frame is finished on the GPU whatever the options, so its time covers the
        // drawing itself and its work does not spill into the second frame. Otherwise, without
        // --finish, GPU work may still be pending when the clock is read.
        if (finish || frame == 0) glFinish();
        const Clock::time_point now = Clock::now();
        if (frame == 0) {
            firstFrameMs = std::chrono::duration<double, std::milli>(now - start).count();
            // The baseline for the processor time per frame, leaving start-up and the first frame
            // out.
            processorAfterFirst = processorMs();
        } else {
            // Measured from the end of the previous frame, so event polling counts as well.
            frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        }
        last = now;
    }
    double mean = 0, median = 0, processorPerFrame = 0;
    // With --frames 1 there is nothing after the first frame; the averages stay 0 and no division
    // by zero happens.
    if (!frameMs.empty()) {
        processorPerFrame = (processorMs() - processorAfterFirst) / static_cast<double>(frameMs.size());
        for (double ms : frameMs) mean += ms;
        mean /= static_cast<double>(frameMs.size());
        std::sort(frameMs.begin(), frameMs.end());
        // For an even count this takes the upper of the two middle values: index 150 of 300.
        median = frameMs[frameMs.size() / 2];
    }
    // bench/bench_device.cpp finds "mean_ms=" and "cpu_ms=" in this line by text, so renaming
    // either leaves its peer figures at zero.
    std::printf("bare_peer: frames=%d mean_ms=%.3f median_ms=%.3f cpu_ms=%.3f first_frame_ms=%.1f\n", frames, mean,
                median, processorPerFrame, firstFrameMs);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
