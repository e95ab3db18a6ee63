#pragma once
// Which floor a landing pays. A ball that comes down on the edge of a floor can touch two
// floors in the same physics step (the edge of one and the top of the one beside or below
// it). A run is paid for its first landing only, and for one floor: the floor under the
// ball's centre (the highest whose top face lies below the centre), or, when the centre is
// over none, the floor whose contact began the landing. Where the ball is decides, not
// the order in which the scene lists its floors. The ball's controller, its points and its
// coins all act on the first floor contact of the run only, and points and coins ask here
// which floor it pays, so the three agree; later floor contacts count for none of them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::landing {

// A floor's box in the world: centre, half extents along its own axes, orientation.
struct FloorBox {
    engine::Vec3 centre;
    engine::Vec3 half;
    engine::Quat rotation;
};

// The index in `floors` of the floor under `ballCentre`: seen along each box's own up
// axis the centre lies over the box's top face, and that face is below the centre; of
// several, the one with the highest top, of equal tops the first listed. -1 when none.
int floorUnder(const std::vector<FloorBox>& floors, engine::Vec3 ballCentre);

bool isFloor(const engine::GameObject& object);

// The floor that pays for the landing of `ball` that begins with its contact with
// `touched` (a floor): the active floor under the ball's centre, else `touched`.
const engine::GameObject& paidFloor(const engine::GameObject& ball, const engine::GameObject& touched);

}  // namespace game::landing
