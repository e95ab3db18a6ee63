/*
 * Chooses the floor by geometry, not by contact order. paidFloor gathers the active tagged floors
 * with a live box collider, boxOf turns each into a world-space box, and floorUnder picks one from
 * the ball's centre. Nothing is kept between calls, so an answer holds for the positions at that
 * moment.
 */
#include "game/ball/Landing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Platform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/assembly/Vocabulary.h"

namespace game::landing {

namespace {

// The game's floors in a fixed order: equal candidates never depend on the scene's order.
constexpr const char* floorTags[] = {tags::White, tags::Grey, tags::Black};

engine::Vec3 absolute(engine::Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

FloorBox boxOf(const engine::BoxCollider& box) {
    const engine::Transform& t = box.gameObject().transform();
    // The scale is made positive because a mirrored floor would otherwise get negative half
    // extents and fail every range test: scale -4 on size 1 gives half 2.
    return {t.transformPoint(box.center()), engine::scale(absolute(t.lossyScale()), box.size) * 0.5f, t.rotation()};
}

}  // namespace

int floorUnder(const std::vector<FloorBox>& floors, engine::Vec3 ballCentre) {
    int best = -1;
    float bestTop = 0;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const FloorBox& floor = floors[i];
        // The conjugate undoes the floor's rotation, so a tilted floor can be tested along its own
        // axes.
        const engine::Vec3 local = floor.rotation.conjugate().rotate(ballCentre - floor.centre);
        const bool over = std::fabs(local.x) <= floor.half.x && std::fabs(local.z) <= floor.half.z;
        // Edges count as over the floor, and so does a centre exactly level with the top face.
        if (!over || local.y < floor.half.y) continue;
        const float top = (floor.centre + floor.rotation.rotate({0, floor.half.y, 0})).y;
        // Keeping the earlier floor on a tie makes White win over Grey, and Grey over Black, at
        // equal height.
        if (best >= 0 && top <= bestTop) continue;
        best = static_cast<int>(i);
        bestTop = top;
    }
    return best;
}

bool isFloor(const engine::GameObject& object) {
    return std::any_of(std::begin(floorTags), std::end(floorTags), [&](const char* tag) { return object.compareTag(tag); });
}

const engine::GameObject& paidFloor(const engine::GameObject& ball, const engine::GameObject& touched) {
    const auto* sphere = ball.find<engine::SphereCollider>();
    const engine::Vec3 centre = ball.transform().transformPoint(sphere ? sphere->center() : engine::Vec3{});
    std::vector<FloorBox> boxes;
    std::vector<const engine::GameObject*> owners;
    for (const char* tag : floorTags) {
        for (const auto& floor : ball.runtime().activeWithTag(tag)) {
            const auto* box = floor->find<engine::BoxCollider>();
            if (!box || !box->live()) continue;
            // Both lists grow together, after the skip above, so an index from floorUnder also
            // finds the owner.
            boxes.push_back(boxOf(*box));
            owners.push_back(&*floor);
        }
    }
    const int under = floorUnder(boxes, centre);
    return under < 0 ? touched : *owners[static_cast<std::size_t>(under)];
}

}  // namespace game::landing
