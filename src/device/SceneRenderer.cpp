#include "device/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "device/Meshes.h"
#include "device/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace device {

namespace {

// The light is worked out per vertex: every face of a box is flat, so each of its pixels
// would get its vertices' value anyway, and across the curved meshes' small facets the
// difference does not show. The software renderer then shades a pixel with one texture read
// and two products, instead of normalising a vector at every pixel.
const char* vertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLight;
uniform vec4 uTint;
uniform vec3 uEye;
uniform vec3 uForward;
uniform vec3 uFog;  // start, 1 / (end - start), the most
uniform float uRim;
uniform vec3 uFogColor;
out float vLight;
out vec2 vUv;
out vec3 vAdd;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vColor = aColor * uTint;
    vec3 normal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    float light = min(1.0, 0.4 + 0.6 * max(dot(normal, uLight), 0.0));
    vUv = aUv;
    vec4 world = model * vec4(aPosition, 1.0);
    float fog = clamp((dot(world.xyz - uEye, uForward) - uFog.x) * uFog.y, 0.0, uFog.z);
    float edge = 1.0 - max(dot(normal, normalize(uEye - world.xyz)), 0.0);
    float rim = uRim * edge * edge * edge;
    // mix(mix(c * light, white, rim), fog colour, fog) as c * vLight + vAdd.
    vLight = light * (1.0 - rim) * (1.0 - fog);
    vAdd = vec3(rim * (1.0 - fog)) + uFogColor * fog;
    gl_Position = uViewProjection * world;
}
)";

// A surface facing the light shows its object's colour exactly; the far side is darker.
// A rim of light rings the spheres' outline (the ball stands off any background), and depth
// fades into the view's background colour. Both terms are worked out per vertex: the fog
// follows the depth along the view, which is linear across a face, so the interpolation is
// exact, and they reach a pixel as one added colour (a pixel pays one addition for them).
// The same program draws the boxes' dark outlines (the boxes' colours tinted dark, on the
// white texture) and the ball's shadow (a soft disc texture tinted a transparent black).
const char* fragmentShader = R"(
in float vLight;
in vec2 vUv;
in vec3 vAdd;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    fragColor = vec4(c.rgb * vLight + vAdd, c.a);
}
)";

constexpr glm::vec3 towardsLight{0.25f, 1.0f, -0.35f};
constexpr float outlineShade = 0.3f;  // a box's outline: its colour times this
constexpr float sphereRim = 0.55f;    // the light on a sphere's outline, at its very edge

// The twelve edges of the unit box, as lines between its eight corners.
MeshData boxEdges() {
    MeshData m;
    for (int k = 0; k < 8; ++k)
        m.vertices.push_back({k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f, 0, 1, 0, 0, 0});
    for (std::uint16_t k = 0; k < 8; ++k)
        for (std::uint16_t axis = 1; axis < 8; axis <<= 1)
            if (!(k & axis)) m.indices.insert(m.indices.end(), {k, static_cast<std::uint16_t>(k | axis)});
    return m;
}

// White, opaque at the centre and fading to nothing at the edge of the square's disc.
GLuint shadowTexture() {
    constexpr int side = 64;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = 1 - std::clamp((r - 0.7f) / 0.3f, 0.0f, 1.0f);
            pixels[(static_cast<std::size_t>(y) * side + x) * 4 + 3] = static_cast<unsigned char>(255 * a * a * (3 - 2 * a));
        }
    return uploadRgba(pixels.data(), side, side, false);
}

// The ball's shadow: a disc somewhat wider than the ball (so that it shows around the ball
// seen from above), wider and fainter the higher the ball is over the surface.
struct ShadowShape {
    float radius, darkness;
};
ShadowShape shadowShape(float ballRadius, float height) {
    return {2.4f * ballRadius + 0.1f * height, 0.6f - 0.25f * std::clamp(height / 30, 0.0f, 1.0f)};
}

// Instance attributes: the model matrix's columns, the normal matrix's, the colour.
constexpr GLuint firstInstanceAttribute = 3;
constexpr GLuint instanceAttributes = 8;

glm::mat4 worldMatrix(const engine::Transform& t) {
    const engine::Vec3 p = t.position();
    const engine::Quat q = t.rotation();
    const engine::Vec3 s = t.lossyScale();
    return glm::translate(glm::mat4(1), {p.x, p.y, p.z}) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
           glm::scale(glm::mat4(1), {s.x, s.y, s.z});
}

const engine::Camera* mainCamera(const engine::Runtime& runtime, const std::string& name) {
    if (auto named = runtime.findActive(name))
        if (auto* camera = named->find<engine::Camera>()) return camera;
    for (const auto& o : runtime.objects())
        if (o->activeInHierarchy())
            if (auto* camera = o->find<engine::Camera>()) return camera;
    return nullptr;
}

}  // namespace

bool cameraViewProjection(const engine::Runtime& runtime, const std::string& cameraName, float aspect, glm::mat4* out) {
    const engine::Camera* camera = mainCamera(runtime, cameraName);
    if (!camera) return false;
    const engine::Transform& t = camera->transform();
    const engine::Vec3 p = t.position();
    const engine::Quat q = t.rotation();
    // The camera looks along its local +z with +y up; GL's view space looks along -z.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), {p.x, p.y, p.z}) *
                                    glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
                                    glm::scale(glm::mat4(1), {1, 1, -1});
    const float nearPlane = std::max(camera->nearPlane, 1e-3f);
    const float farPlane = std::max(camera->farPlane, nearPlane * 2);
    const float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
    *out = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane) * glm::inverse(cameraToWorld);
    return true;
}

SceneRenderer::~SceneRenderer() {
    if (!gl::DeleteBuffers) return;
    for (GpuMesh* m : {&meshes_[0], &meshes_[1], &meshes_[2], &meshes_[3], &meshes_[4], &edges_, &decal_}) {
        gl::DeleteVertexArrays(1, &m->vao);
        gl::DeleteBuffers(1, &m->vertices);
        gl::DeleteBuffers(1, &m->indices);
    }
    gl::DeleteTextures(1, &shadowTexture_);
    gl::DeleteBuffers(1, &instanceBuffer_);
    gl::DeleteSamplers(1, &magnifiedSampler_);
    gl::DeleteProgram(program_);
}

SceneRenderer::GpuMesh SceneRenderer::upload(const MeshData& data, GLenum usage) {
    GpuMesh m;
    gl::GenVertexArrays(1, &m.vao);
    gl::BindVertexArray(m.vao);
    gl::GenBuffers(1, &m.vertices);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                   data.vertices.data(), usage);
    gl::GenBuffers(1, &m.indices);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    for (GLuint a = firstInstanceAttribute; a < firstInstanceAttribute + instanceAttributes; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
    }
    return m;
}

bool SceneRenderer::init(std::string* error) {
    program_ = buildProgram(vertexShader, fragmentShader, error);
    if (!program_) return false;
    viewProjection_ = gl::GetUniformLocation(program_, "uViewProjection");
    tint_ = gl::GetUniformLocation(program_, "uTint");
    texture_ = gl::GetUniformLocation(program_, "uTexture");
    light_ = gl::GetUniformLocation(program_, "uLight");
    eyeAt_ = gl::GetUniformLocation(program_, "uEye");
    forward_ = gl::GetUniformLocation(program_, "uForward");
    fog_ = gl::GetUniformLocation(program_, "uFog");
    fogColor_ = gl::GetUniformLocation(program_, "uFogColor");
    rim_ = gl::GetUniformLocation(program_, "uRim");
    gl::GenBuffers(1, &instanceBuffer_);
    gl::GenSamplers(1, &magnifiedSampler_);
    gl::SamplerParameteri(magnifiedSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::SamplerParameteri(magnifiedSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::SamplerParameteri(magnifiedSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::SamplerParameteri(magnifiedSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    for (std::size_t i = 0; i < meshes_.size(); ++i)
        meshes_[i] = upload(makeMesh(static_cast<engine::MeshRenderer::Mesh>(i)), GL_STATIC_DRAW);
    edges_ = upload(boxEdges(), GL_STATIC_DRAW);
    MeshData decal;
    decal.vertices.resize(4);
    decal.indices = {0, 1, 2, 0, 2, 3};
    decal_ = upload(decal, GL_STREAM_DRAW);
    shadowTexture_ = shadowTexture();
    gl::BindVertexArray(0);
    return true;
}

// The texture an object's material shows, or the plain white one.
const TextureCache::Texture& SceneRenderer::textureOf(const engine::Material* material) {
    if (material)
        if (const engine::Texture* t = material->texture(engine::Material::mainTexture).tryGet())
            return textures_.scene(t->name());
    return textures_.whiteTexture();
}

void SceneRenderer::gather(const engine::Runtime& runtime) {
    items_.clear();
    for (const auto& o : runtime.objects()) {
        if (!o->activeInHierarchy()) continue;
        const auto* renderer = o->find<engine::MeshRenderer>();
        if (!renderer || !renderer->enabled()) continue;
        const engine::Material* material = renderer->material.tryGet();
        const engine::Color c = material ? material->color() : engine::Color{};
        const glm::mat4 model = worldMatrix(o->transform());
        items_.push_back({static_cast<int>(renderer->mesh), &textureOf(material), c.a < 1.0f,
                          glm::determinant(glm::mat3(model)) < 0, glm::length(glm::vec3(model[3]) - eye_),
                          {c.r * shade_, c.g * shade_, c.b * shade_, c.a}, model});
    }
    // Opaque first, then see-through; within each, runs of one mesh, texture and winding
    // (the colour goes with each object), the opaque objects of a run nearest first and the
    // see-through ones farthest first.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.texture->id != b.texture->id) return a.texture->id < b.texture->id;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.transparent ? a.distance > b.distance : a.distance < b.distance;
    });
    // Normals go through the inverse transpose, computed here once per object rather than
    // for every vertex (the software renderer's vertex stage is the bottleneck).
    instances_.clear();
    for (const Item& item : items_)
        instances_.push_back({item.model, glm::transpose(glm::inverse(glm::mat3(item.model))), item.color});
    instances_.push_back({glm::mat4(1), glm::mat3(1), glm::vec4(1)});  // the shadow's, given in world space
}

void SceneRenderer::draw(const engine::Runtime& runtime, int width, int height, int left, int bottom, float shade) {
    drawCalls_ = 0;
    shade_ = shade;
    gl::Viewport(left, bottom, width, height);
    const engine::Camera* seen = mainCamera(runtime, camera_);
    const engine::Color back = seen ? seen->background : engine::Camera{}.background;
    gl::ClearColor(back.r * shade, back.g * shade, back.b * shade, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glm::mat4 viewProjection;
    if (height <= 0 || !cameraViewProjection(runtime, camera_, static_cast<float>(width) / height, &viewProjection))
        return;
    const engine::Camera& camera = *seen;
    const engine::Vec3 eye = camera.transform().position();
    eye_ = {eye.x, eye.y, eye.z};
    pixelsPerUnit_ = static_cast<float>(height) /
                     (2 * std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) / 2));
    gather(runtime);
    if (items_.empty()) return;

    gl::Enable(GL_DEPTH_TEST);
    gl::CullFace(GL_BACK);
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 light = glm::normalize(towardsLight);
    gl::Uniform3f(light_, light.x, light.y, light.z);
    gl::Uniform4f(tint_, 1, 1, 1, 1);
    useFog(camera, shade);
    gl::Uniform1i(texture_, 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                   instances_.data(), GL_STREAM_DRAW);
    // Faces lie a little behind their outlines, so that an edge's line wins the depth test.
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(1, 1);
    const std::vector<Run> order = runs();
    const auto seeThrough = std::find_if(order.begin(), order.end(),
                                         [this](const Run& run) { return items_[run.first].transparent; });
    for (auto run = order.begin(); run != seeThrough; ++run) drawRun(*run);
    gl::Uniform1f(rim_, 0);
    drawOutlines();
    drawShadow(runtime);
    for (auto run = seeThrough; run != order.end(); ++run) drawRun(*run);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindVertexArray(0);
    gl::BindSampler(0, 0);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_DEPTH_TEST);
}

// Runs of one mesh, texture and winding. The opaque ones go nearest first, so that what
// lies behind them (the shaft's walls behind the obstacles) fails the depth test before it
// is shaded; the see-through ones after them, farthest first.
std::vector<SceneRenderer::Run> SceneRenderer::runs() const {
    std::vector<Run> out;
    for (std::size_t first = 0; first < items_.size();) {
        const Item& a = items_[first];
        Run run{first, 0, std::numeric_limits<float>::max(), 0};
        for (std::size_t i = first; i < items_.size() && items_[i].transparent == a.transparent &&
                                    items_[i].mesh == a.mesh && items_[i].texture->id == a.texture->id &&
                                    items_[i].mirrored == a.mirrored;
             ++i, ++run.count) {
            run.nearest = std::min(run.nearest, items_[i].distance);
            run.farthest = std::max(run.farthest, items_[i].distance);
        }
        out.push_back(run);
        first += run.count;
    }
    std::stable_sort(out.begin(), out.end(), [this](const Run& x, const Run& y) {
        const bool xSeeThrough = items_[x.first].transparent, ySeeThrough = items_[y.first].transparent;
        if (xSeeThrough != ySeeThrough) return ySeeThrough;
        return xSeeThrough ? x.farthest > y.farthest : x.nearest < y.nearest;
    });
    return out;
}

// Whether every object of the run shows its texture larger than the texture is, even at its
// far edge: then the mip chain is never needed and plain linear filtering is cheaper (a
// backdrop filling the screen). Each face of a mesh spans the whole texture; the estimate
// takes the object's second-largest extent as the face and its bounding sphere's far side.
bool SceneRenderer::magnified(std::size_t first, std::size_t count, const TextureCache::Texture& texture) const {
    const float texels = static_cast<float>(std::max(texture.width, texture.height));
    for (std::size_t i = first; i < first + count; ++i) {
        const glm::mat4& m = items_[i].model;
        float extent[3] = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
        std::sort(extent, extent + 3);
        const float radius = 0.5f * std::sqrt(extent[0] * extent[0] + extent[1] * extent[1] + extent[2] * extent[2]);
        const float farthest = glm::length(glm::vec3(m[3]) - eye_) + radius;
        if (extent[1] / texels * pixelsPerUnit_ < farthest) return false;
    }
    return true;
}

// The shadow falls on the highest box top under the ball's centre that lies below the ball
// (the obstacles turn about the vertical only, so a box's top is its local +y face), cut to
// that top's edges. It is drawn after the opaque objects, before the see-through ones.
void SceneRenderer::drawShadow(const engine::Runtime& runtime) {
    const auto ball = runtime.findActive(shadowCaster_);
    const auto* renderer = ball ? ball->find<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->enabled() || renderer->mesh != engine::MeshRenderer::Mesh::Sphere) return;
    const engine::Vec3 p = ball->transform().position(), s = ball->transform().lossyScale();
    const glm::vec3 centre{p.x, p.y, p.z};
    const float radius = 0.5f * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    const Item* below = nullptr;
    float surface = 0;
    glm::vec4 local{0};
    for (const Item& item : items_) {
        if (item.mesh != static_cast<int>(engine::MeshRenderer::Mesh::Box) || item.transparent) continue;
        const glm::vec4 l = glm::inverse(item.model) * glm::vec4(centre, 1);
        if (std::abs(l.x) > 0.5f || std::abs(l.z) > 0.5f) continue;
        const float top = (item.model * glm::vec4(l.x, 0.5f, l.z, 1)).y;
        if (top > centre.y - radius + 0.01f || (below && top <= surface)) continue;
        below = &item;
        surface = top;
        local = l;
    }
    if (!below) return;
    const ShadowShape shape = shadowShape(radius, centre.y - radius - surface);
    // The disc in the box's own coordinates, where its top is the square -0.5..0.5 in x and z,
    // a little above the face; the corners go to the GL in world space.
    const glm::mat4& m = below->model;
    const float rx = shape.radius / glm::length(glm::vec3(m[0])), rz = shape.radius / glm::length(glm::vec3(m[2]));
    const float x0 = std::max(-0.5f, local.x - rx), x1 = std::min(0.5f, local.x + rx);
    const float z0 = std::max(-0.5f, local.z - rz), z1 = std::min(0.5f, local.z + rz);
    const float y = 0.5f + 0.01f / std::max(glm::length(glm::vec3(m[1])), 1e-3f);
    Vertex corners[4];
    const float xs[4] = {x0, x1, x1, x0}, zs[4] = {z0, z0, z1, z1};
    for (int k = 0; k < 4; ++k) {
        const glm::vec3 w = glm::vec3(m * glm::vec4(xs[k], y, zs[k], 1));
        corners[k] = {w.x, w.y, w.z, 0, 1, 0, (xs[k] - local.x) / (2 * rx) + 0.5f, (zs[k] - local.z) / (2 * rz) + 0.5f};
    }
    gl::BindVertexArray(decal_.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, decal_.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    pointInstances(instances_.size() - 1);
    gl::Uniform4f(tint_, 0, 0, 0, shape.darkness);
    gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
    gl::BindSampler(0, 0);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::DrawElementsInstanced(GL_TRIANGLES, decal_.indexCount, GL_UNSIGNED_SHORT, nullptr, 1);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Uniform4f(tint_, 1, 1, 1, 1);
    ++drawCalls_;
}

// The instance attributes at this object's matrices and colour (the instance buffer is bound).
void SceneRenderer::pointInstances(std::size_t first) {
    const auto base = first * sizeof(Instance);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint column = 0; column < 4; ++column)
        gl::VertexAttribPointer(firstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
    for (GLuint column = 0; column < 3; ++column)
        gl::VertexAttribPointer(firstInstanceAttribute + 4 + column, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(base + offsetof(Instance, normal) + column * sizeof(glm::vec3)));
    gl::VertexAttribPointer(firstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(Instance, color)));
}

// The camera's fog, its colour in the veil's shade; the eye and the view's direction.
void SceneRenderer::useFog(const engine::Camera& camera, float shade) {
    const engine::Quat q = camera.transform().rotation();
    const glm::vec3 forward = glm::quat(q.w, q.x, q.y, q.z) * glm::vec3(0, 0, 1);
    gl::Uniform3f(eyeAt_, eye_.x, eye_.y, eye_.z);
    gl::Uniform3f(forward_, forward.x, forward.y, forward.z);
    const bool fog = camera.fogEnd > camera.fogStart;
    gl::Uniform3f(fog_, camera.fogStart, fog ? 1 / (camera.fogEnd - camera.fogStart) : 0, fog ? camera.fogMost : 0);
    gl::Uniform3f(fogColor_, camera.background.r * shade, camera.background.g * shade, camera.background.b * shade);
}

void SceneRenderer::drawRun(const Run& run) {
    const Item& item = items_[run.first];
    gl::Uniform1f(rim_, item.mesh == static_cast<int>(engine::MeshRenderer::Mesh::Sphere) ? sphereRim : 0);
    gl::BindTexture(GL_TEXTURE_2D, item.texture->id);
    gl::BindSampler(0, magnified(run.first, run.count, *item.texture) ? magnifiedSampler_ : 0);
    if (item.transparent) {
        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl::DepthMask(GL_FALSE);
    }
    // The view mirrors z (the camera looks along its +z), so a triangle wound
    // counter-clockwise in the model shows clockwise on screen, unless the model mirrors too.
    // The quad is a single sheet: both of its sides show.
    if (item.mesh == static_cast<int>(engine::MeshRenderer::Mesh::Quad)) {
        gl::Disable(GL_CULL_FACE);
    } else {
        gl::Enable(GL_CULL_FACE);
        gl::FrontFace(item.mirrored ? GL_CCW : GL_CW);
    }
    const GpuMesh& mesh = meshes_[static_cast<std::size_t>(item.mesh)];
    gl::BindVertexArray(mesh.vao);
    // The instance buffer holds every object's matrices; point the attributes at this run's.
    pointInstances(run.first);
    gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(run.count));
    ++drawCalls_;
}

// The opaque boxes' edges, in one draw: dark lines of each box's colour, hidden where its
// faces or others are in front. The opaque boxes lie next to each other in the instances.
void SceneRenderer::drawOutlines() {
    const auto isOpaqueBox = [](const Item& item) {
        return item.mesh == static_cast<int>(engine::MeshRenderer::Mesh::Box) && !item.transparent;
    };
    const auto first = std::find_if(items_.begin(), items_.end(), isOpaqueBox);
    const auto end = std::find_if_not(first, items_.end(), isOpaqueBox);
    if (first == end) return;
    gl::BindVertexArray(edges_.vao);
    pointInstances(static_cast<std::size_t>(first - items_.begin()));
    gl::Uniform4f(tint_, outlineShade, outlineShade, outlineShade, 1);
    gl::BindTexture(GL_TEXTURE_2D, textures_.white());
    gl::DrawElementsInstanced(GL_LINES, edges_.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              static_cast<GLsizei>(end - first));
    gl::Uniform4f(tint_, 1, 1, 1, 1);
    ++drawCalls_;
}

}  // namespace device
