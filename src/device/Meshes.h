#pragma once
// The procedural meshes every renderer draws, built once on the CPU. Sizes follow the
// colliders' defaults: sphere of radius 0.5, unit box, cylinder and capsule of radius 0.5
// and height 2 along y, a unit quad in the xy plane facing -z. Triangles wind
// counter-clockwise seen from the side their normals point to; all but the quad are closed.
#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace device {

struct Vertex {
    float x, y, z;     // position
    float nx, ny, nz;  // unit normal
    float u, v;        // texture coordinate, v up
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

MeshData makeMesh(engine::MeshRenderer::Mesh shape);

}  // namespace device
