#pragma once
// The 3D view: every shown mesh renderer of the scene, seen from the camera cast as the
// view's (else the first active camera), with
// one lit, textured shader. Renderers that share a mesh, a texture and a winding are drawn
// with one instanced draw call, each in its material's colour. Closed meshes show only
// their outside (back faces are culled), so a camera inside one, like the first-person
// camera on the ball's surface, sees past it. Opaque boxes are outlined with dark lines
// (one draw for all of them), and the sphere cast as the shadow caster (the ball) casts a
// soft shadow straight down on the box top below it.
#include <array>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "device/Gl.h"
#include "device/Meshes.h"
#include "device/TextureCache.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace device {

// The view and projection of the camera named `camera` (else the first active one) for a
// viewport; false when the scene has no camera.
bool cameraViewProjection(const engine::Runtime& runtime, const std::string& camera, float aspect, glm::mat4* out);

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool init(std::string* error);
    // The objects of the scene by their part in the view.
    void cast(std::string camera, std::string shadowCaster) {
        camera_ = std::move(camera);
        shadowCaster_ = std::move(shadowCaster);
    }

    // Clears the viewport (width x height pixels at left, bottom) and draws the scene, its
    // colours times `shade` (what a dark veil over it leaves); drawCalls() tells how many
    // calls it took.
    void draw(const engine::Runtime& runtime, int width, int height, int left = 0, int bottom = 0,
              float shade = 1);
    int drawCalls() const { return drawCalls_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Item {
        int mesh;
        const TextureCache::Texture* texture;
        bool transparent;
        bool mirrored;    // a negative scale turns the triangles' winding over
        float distance;   // of its centre from the camera
        glm::vec4 color;  // the material's, times the shade
        glm::mat4 model;
    };
    struct Run {
        std::size_t first, count;
        float nearest, farthest;  // distances of its objects' centres from the camera
    };
    const TextureCache::Texture& textureOf(const engine::Material* material);
    void gather(const engine::Runtime& runtime);
    std::vector<Run> runs() const;
    GpuMesh upload(const MeshData& data, GLenum usage);
    void drawShadow(const engine::Runtime& runtime);
    void pointInstances(std::size_t first);
    void useFog(const engine::Camera& camera, float shade);
    void drawRun(const Run& run);
    void drawOutlines();
    bool magnified(std::size_t first, std::size_t count, const TextureCache::Texture& texture) const;

    TextureCache& textures_;
    std::string camera_;
    std::string shadowCaster_;
    GLuint program_ = 0;
    GLint viewProjection_ = -1, tint_ = -1, texture_ = -1, light_ = -1;
    GLint eyeAt_ = -1, forward_ = -1, fog_ = -1, fogColor_ = -1, rim_ = -1;
    std::array<GpuMesh, 5> meshes_{};
    GpuMesh edges_{};  // the box's twelve edges, as lines
    GpuMesh decal_{};  // the shadow's four corners, rewritten each frame
    GLuint shadowTexture_ = 0;
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
        glm::vec4 color;
    };
    GLuint instanceBuffer_ = 0;
    GLuint magnifiedSampler_ = 0;  // plain linear filtering, for textures shown larger than they are
    glm::vec3 eye_{0};             // the camera's position this frame
    float pixelsPerUnit_ = 1;      // on screen, of a length facing the camera 1 unit away
    float shade_ = 1;
    std::vector<Item> items_;
    std::vector<Instance> instances_;
    int drawCalls_ = 0;
};

}  // namespace device
