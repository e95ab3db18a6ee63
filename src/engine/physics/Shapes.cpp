/*
 * Builds the world-space shape of a collider from its object's transform, bounds it with an
 * axis-aligned box and tests two shapes for touch. worldShape picks the builder by kind; the other
 * functions work on its result alone and never go back to the collider, so a shape goes stale
 * until it is built again. touch reduces a pair to a sphere against the nearest point of the other
 * shape, so most of the geometry is finding that point.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine::shapes {

namespace {

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

Vec3 unitAxis(int axis) {
    Vec3 v;
    v[axis] = 1;
    return v;
}

WorldShape sphere(const SphereCollider& c, const Transform& t) {
    WorldShape s;
    s.kind = Collider::Shape::Sphere;
    s.center = t.transformPoint(c.center());
    // Absolute values keep a mirrored axis from shrinking the radius: 0.5 under scale (1, -3, 2)
    // becomes 1.5.
    s.radius = c.radius * largest(absolute(t.lossyScale()));
    return s;
}

WorldShape box(const BoxCollider& c, const Transform& t) {
    WorldShape s;
    s.kind = Collider::Shape::Box;
    s.center = t.transformPoint(c.center());
    s.rotation = t.rotation();
    // The half extents must not be negative, even under a mirrored scale, because sphereAndBox
    // clamps between -half and half.
    s.half = absolute(scale(c.size, t.lossyScale())) * 0.5f;
    return s;
}

// The radius scales with the larger of the two cross axes, the height with the long axis.
WorldShape capsule(const CapsuleCollider& c, const Transform& t) {
    const Vec3 worldScale = absolute(t.lossyScale());
    Vec3 cross = worldScale;
    // With the long axis zeroed, largest picks between the two cross axes, as no absolute value is
    // below 0.
    cross[c.direction] = 0;
    WorldShape s;
    s.kind = Collider::Shape::Capsule;
    s.center = t.transformPoint(c.center());
    s.radius = c.radius * largest(cross);
    // The height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5. A
    // capsule shorter than its two caps stops at 0, where both ends meet and it acts as a sphere.
    const float halfSegment = std::max(0.0f, c.height * worldScale[c.direction] * 0.5f - s.radius);
    const Vec3 along = t.rotation().rotate(unitAxis(c.direction)) * halfSegment;
    s.a = s.center - along;
    s.b = s.center + along;
    return s;
}

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float lengthSquared = dot(ab, ab);
    // Both ends coincide, and the division below would be 0 by 0.
    if (lengthSquared == 0.0f) return a;
    return a + ab * std::clamp(dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

// A sphere against a ball of radius `otherRadius` around `point` (a sphere's centre, or
// the closest point of a capsule's segment).
Hit sphereAndPoint(const WorldShape& s, Vec3 point, float otherRadius, float skin) {
    const Vec3 apart = s.center - point;
    const float distance = length(apart);
    Hit hit;
    // Within the skin the shapes touch while depth is negative: two radii of 0.5 at distance 1.005
    // with skin 0.01 give touching and depth -0.005, a contact that needs no push.
    hit.touching = distance < s.radius + otherRadius + skin;
    hit.depth = s.radius + otherRadius - distance;
    // Nearly coincident centres give no usable direction, so the normal keeps its default,
    // straight up.
    if (distance > 1e-6f) hit.normal = apart / distance;
    return hit;
}

// A centre inside the box leaves through the face it is closest to.
Hit centreInsideBox(const WorldShape& s, const WorldShape& box, Vec3 local) {
    int axis = 0;
    float room = box.half[0] - std::fabs(local[0]);
    for (int i = 1; i < 3; ++i) {
        const float r = box.half[i] - std::fabs(local[i]);
        if (r < room) {
            room = r;
            axis = i;
        }
    }
    Hit hit;
    hit.touching = true;
    // The centre must first reach the face, then go one radius beyond: 0.2 from the face with
    // radius 0.5 gives depth 0.7.
    hit.depth = s.radius + room;
    hit.normal = box.rotation.rotate(unitAxis(axis) * (local[axis] < 0 ? -1.0f : 1.0f));
    return hit;
}

Hit sphereAndBox(const WorldShape& s, const WorldShape& box, float skin) {
    // In the box's own axes the box is axis-aligned, so its nearest point is a clamp per axis. The
    // conjugate undoes the rotation as long as it has unit length.
    const Vec3 local = box.rotation.conjugate().rotate(s.center - box.center);
    Vec3 nearest;
    for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(local[i], -box.half[i], box.half[i]);
    // The clamp changed nothing, so the centre is inside or on the surface, and the vector from
    // the nearest point would have no direction.
    if (nearest == local) return centreInsideBox(s, box, local);
    return sphereAndPoint(s, box.center + box.rotation.rotate(nearest), 0.0f, skin);
}

Hit sphereAnd(const WorldShape& s, const WorldShape& other, float skin) {
    switch (other.kind) {
        case Collider::Shape::Sphere: return sphereAndPoint(s, other.center, other.radius, skin);
        case Collider::Shape::Box: return sphereAndBox(s, other, skin);
        case Collider::Shape::Capsule:
            return sphereAndPoint(s, closestOnSegment(other.a, other.b, s.center), other.radius, skin);
    }
    return {};
}

}  // namespace

WorldShape worldShape(const Collider& collider) {
    const Transform& t = collider.gameObject().transform();
    // The casts are unchecked: shape() must name the collider's real class.
    switch (collider.shape()) {
        case Collider::Shape::Sphere: return sphere(static_cast<const SphereCollider&>(collider), t);
        case Collider::Shape::Box: return box(static_cast<const BoxCollider&>(collider), t);
        case Collider::Shape::Capsule: return capsule(static_cast<const CapsuleCollider&>(collider), t);
    }
    return {};
}

Aabb bounds(const WorldShape& s) {
    switch (s.kind) {
        case Collider::Shape::Sphere: {
            const Vec3 r{s.radius, s.radius, s.radius};
            return {s.center - r, s.center + r};
        }
        case Collider::Shape::Box: {
            // The extent along each world axis is |R| times the half extents, R the box's
            // rotation matrix (its columns are the box's axes in the world).
            const Quat& q = s.rotation;
            // These products give the rotation matrix only for a unit quaternion. A quarter turn
            // about y takes half extents (1, 2, 3) to an extent of (3, 2, 1).
            const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
            const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
            const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
            const Vec3 h = s.half;
            const Vec3 extent{
                std::fabs(1 - 2 * (yy + zz)) * h.x + std::fabs(2 * (xy - wz)) * h.y + std::fabs(2 * (xz + wy)) * h.z,
                std::fabs(2 * (xy + wz)) * h.x + std::fabs(1 - 2 * (xx + zz)) * h.y + std::fabs(2 * (yz - wx)) * h.z,
                std::fabs(2 * (xz - wy)) * h.x + std::fabs(2 * (yz + wx)) * h.y + std::fabs(1 - 2 * (xx + yy)) * h.z};
            return {s.center - extent, s.center + extent};
        }
        case Collider::Shape::Capsule: {
            const Vec3 r{s.radius, s.radius, s.radius};
            // Either end may be the lower one on an axis, so each axis is sorted before the caps'
            // radius is added.
            const Vec3 lo{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::min(s.a.z, s.b.z)};
            const Vec3 hi{std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y), std::max(s.a.z, s.b.z)};
            return {lo - r, hi + r};
        }
    }
    return {};
}

// Moves the points of every kind without checking which are in use; radius, half extents and
// rotation don't depend on position.
void translate(WorldShape& s, Vec3 delta) {
    s.center += delta;
    s.a += delta;
    s.b += delta;
}

Aabb grown(const Aabb& box, float margin) {
    const Vec3 m{margin, margin, margin};
    return {box.lo - m, box.hi + m};
}

// Boxes that only share a face overlap. A not-a-number bound fails its comparison, so such a box
// overlaps nothing.
bool overlaps(const Aabb& a, const Aabb& b) {
    return a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y &&
           a.lo.z <= b.hi.z && b.lo.z <= a.hi.z;
}

Hit touch(const WorldShape& first, const WorldShape& second, float skin) {
    if (first.kind == Collider::Shape::Sphere) return sphereAnd(first, second, skin);
    if (second.kind != Collider::Shape::Sphere) return {};
    Hit hit = sphereAnd(second, first, skin);
    // sphereAnd was given the second shape as its sphere, so its normal moves that one out;
    // reversed, it moves the first. The depth is the same either way.
    hit.normal = -hit.normal;
    return hit;
}

}  // namespace engine::shapes
