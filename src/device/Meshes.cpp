#include "device/Meshes.h"

#include <cmath>
#include <numbers>

namespace device {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr int segments = 24;  // around the y axis
constexpr int rings = 16;     // pole to pole of a sphere

std::uint16_t index(const MeshData& m) { return static_cast<std::uint16_t>(m.vertices.size()); }

// Triangles between two rows of (segments + 1) vertices starting at a (the upper row) and
// b, counter-clockwise seen from outside like every face of these meshes.
void stitchRows(MeshData& m, std::uint16_t a, std::uint16_t b) {
    for (int i = 0; i < segments; ++i) {
        const auto a0 = static_cast<std::uint16_t>(a + i), a1 = static_cast<std::uint16_t>(a + i + 1);
        const auto b0 = static_cast<std::uint16_t>(b + i), b1 = static_cast<std::uint16_t>(b + i + 1);
        m.indices.insert(m.indices.end(), {a0, a1, b0, a1, b1, b0});
    }
}

// A ring of vertices at height y on a circle of radius r, normals (nr cos a, ny, nr sin a).
void ring(MeshData& m, float y, float r, float nr, float ny, float v) {
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const float a = t * 2 * pi;
        const float c = std::cos(a), s = std::sin(a);
        m.vertices.push_back({r * c, y, r * s, nr * c, ny, nr * s, 1 - t, v});
    }
}

struct ProfilePoint {
    float y, r;    // height and radius of a ring
    float ny, nr;  // the normal's vertical and outward parts
    float v;
};

// A surface of revolution about y: one ring per profile point, top to bottom, stitched.
void lathe(MeshData& m, const std::vector<ProfilePoint>& profile) {
    std::uint16_t previous = 0;
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const ProfilePoint& p = profile[k];
        const std::uint16_t row = index(m);
        ring(m, p.y, p.r, p.nr, p.ny, p.v);
        if (k > 0) stitchRows(m, previous, row);
        previous = row;
    }
}

// Profile points of a sphere of radius 0.5 centred at height cy, polar angles from..to.
void sphereProfile(std::vector<ProfilePoint>& out, float cy, float from, float to, int steps, float vFrom,
                   float vTo) {
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / steps;
        const float polar = from + (to - from) * t;
        const float ny = std::cos(polar), nr = std::sin(polar);
        out.push_back({cy + 0.5f * ny, 0.5f * nr, ny, nr, vFrom + (vTo - vFrom) * t});
    }
}

void cap(MeshData& m, float y, float ny) {
    const std::uint16_t centre = index(m);
    m.vertices.push_back({0, y, 0, 0, ny, 0, 0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float a = static_cast<float>(i) / segments * 2 * pi;
        const float c = std::cos(a), s = std::sin(a);
        m.vertices.push_back({0.5f * c, y, 0.5f * s, 0, ny, 0, 0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint16_t>(centre + 1 + i), b = static_cast<std::uint16_t>(centre + 2 + i);
        if (ny > 0) m.indices.insert(m.indices.end(), {centre, b, a});
        else m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

MeshData sphere() {
    std::vector<ProfilePoint> profile;
    sphereProfile(profile, 0, 0, pi, rings, 1, 0);
    MeshData m;
    lathe(m, profile);
    return m;
}

MeshData capsule() {
    // Two half spheres 1 apart; the rows at their equators make the straight side.
    std::vector<ProfilePoint> profile;
    sphereProfile(profile, 0.5f, 0, pi / 2, rings / 2, 1, 0.75f);
    sphereProfile(profile, -0.5f, pi / 2, pi, rings / 2, 0.25f, 0);
    MeshData m;
    lathe(m, profile);
    return m;
}

MeshData cylinder() {
    MeshData m;
    lathe(m, {{1, 0.5f, 0, 1, 1}, {-1, 0.5f, 0, 1, 0}});
    cap(m, 1, 1);
    cap(m, -1, -1);
    return m;
}

MeshData box() {
    MeshData m;
    // Each face: its normal n and two in-plane axes u, v with u x v = n.
    const float faces[6][9] = {{1, 0, 0, 0, 0, -1, 0, 1, 0},  {-1, 0, 0, 0, 0, 1, 0, 1, 0},
                               {0, 1, 0, 1, 0, 0, 0, 0, -1},  {0, -1, 0, 1, 0, 0, 0, 0, 1},
                               {0, 0, 1, 1, 0, 0, 0, 1, 0},   {0, 0, -1, -1, 0, 0, 0, 1, 0}};
    for (const auto& f : faces) {
        const std::uint16_t first = index(m);
        for (int corner = 0; corner < 4; ++corner) {
            const float su = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
            const float sv = corner >= 2 ? 0.5f : -0.5f;
            m.vertices.push_back({0.5f * f[0] + su * f[3] + sv * f[6], 0.5f * f[1] + su * f[4] + sv * f[7],
                                  0.5f * f[2] + su * f[5] + sv * f[8], f[0], f[1], f[2], su + 0.5f, sv + 0.5f});
        }
        const auto a = first, b = static_cast<std::uint16_t>(first + 1), c = static_cast<std::uint16_t>(first + 2),
                   d = static_cast<std::uint16_t>(first + 3);
        m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    }
    return m;
}

MeshData quad() {
    MeshData m;
    m.vertices = {{-0.5f, -0.5f, 0, 0, 0, -1, 0, 0},
                  {0.5f, -0.5f, 0, 0, 0, -1, 1, 0},
                  {0.5f, 0.5f, 0, 0, 0, -1, 1, 1},
                  {-0.5f, 0.5f, 0, 0, 0, -1, 0, 1}};
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

}  // namespace

MeshData makeMesh(engine::MeshRenderer::Mesh shape) {
    using Mesh = engine::MeshRenderer::Mesh;
    switch (shape) {
        case Mesh::Sphere: return sphere();
        case Mesh::Box: return box();
        case Mesh::Cylinder: return cylinder();
        case Mesh::Capsule: return capsule();
        case Mesh::Quad: return quad();
    }
    return box();
}

}  // namespace device
