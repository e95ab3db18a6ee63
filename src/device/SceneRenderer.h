#pragma once
// The 3D view: every shown mesh renderer of the scene, seen from the "Main Camera", with
// one lit, textured shader. Renderers that share a mesh and a material are drawn with one
// instanced draw call. Closed meshes show only their outside (back faces are culled), so a
// camera inside one, like the first-person camera on the ball's surface, sees past it.
#include <array>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "device/Gl.h"
#include "device/TextureCache.h"
#include "engine/core/Runtime.h"

namespace device {

// The camera's view and projection for a viewport; false when the scene has no camera.
bool cameraViewProjection(const engine::Runtime& runtime, float aspect, glm::mat4* out);

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string* error);
    // Clears the viewport (width x height pixels at left, bottom) and draws the scene;
    // drawCalls() tells how many calls it took.
    void draw(const engine::Runtime& runtime, int width, int height, int left = 0, int bottom = 0);
    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Item {
        int mesh;
        const engine::Material* material;
        bool transparent;
        bool mirrored;  // a negative scale turns the triangles' winding over
        glm::mat4 model;
    };
    struct Run {
        std::size_t first, count;
        float nearest, farthest;  // distances of its objects' centres from the camera
    };
    void gather(const engine::Runtime& runtime);
    std::vector<Run> runs() const;
    void drawRun(std::size_t first, std::size_t count);
    bool magnified(std::size_t first, std::size_t count, const TextureCache::Texture& texture) const;

    TextureCache& textures_;
    GLuint program_ = 0;
    GLint viewProjection_ = -1, color_ = -1, texture_ = -1, light_ = -1;
    std::array<GpuMesh, 5> meshes_{};
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
    };
    GLuint instanceBuffer_ = 0;
    GLuint magnifiedSampler_ = 0;  // plain linear filtering, for textures shown larger than they are
    glm::vec3 eye_{0};             // the camera's position this frame
    float pixelsPerUnit_ = 1;      // on screen, of a length facing the camera 1 unit away
    std::vector<Item> items_;
    std::vector<Instance> instances_;
    int drawCalls_ = 0;
};

}  // namespace device
