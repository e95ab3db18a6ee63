#pragma once
// The route search. The ball's height in every frame is fixed by the frame count (and by
// the frame of the one jump, if any), and each frame the joystick moves it by at most one
// step along x and along z. So the search walks forward frame by frame over a grid of
// (x, z) cells one joystick step apart, keeping for every reachable cell the route that
// picked up the most fragments so far (with parent links to rebuild its inputs), drops the
// cells where the ball would touch something solid, and ends at the floor: the landing
// that scores the most (floor points + 3 per fragment) wins. A jump, when allowed, splits
// the search into layers of different heights: not jumped, rising (one layer per jump
// frame tried) and jumped.
#include <cstdint>
#include <vector>

#include "autopilot/Recording.h"
#include "game/replay/Replay.h"

namespace autopilot {

struct SearchOptions {
    bool allowJump = false;
    int jumpEvery = 10;          // frames between the jump frames tried
    float margin = 0.02f;        // clearance kept from solid shapes, beyond the physics skin
    float pickupMargin = 0.02f;  // how far inside a fragment's reach a pick-up must pass
    int holdFrames = 120;        // frames after landing in which the resting ball must stay untouched
    bool everyFrame = true;      // keep off solid shapes in every frame, not only in those a physics step tests
    std::size_t maxTraceBytes = std::size_t{512} << 20;  // memory for the parent links; beyond it the search gives up
};

struct Plan {
    bool found = false;
    std::vector<game::RouteFrame> inputs;  // frames 1 .. landingFrame
    int landingFrame = 0;                 // the frame whose physics step lands the ball
    Role floor = Role::Solid;             // the floor the landing pays
    int floorPoints = 0;                  // its points
    int fragments = 0;
    std::uint64_t collected = 0;          // which fragments (bit i: fragment i of the recording)
    int jumpFrame = 0;                    // the frame the jump is made in; 0: no jump
    std::uint64_t cells = 0;              // cells evaluated
    int lastFrame = 0;                    // the last state any route reached (when none lands: where all die)
    float lastHeight = 0;                 // the ball's height there
    bool gaveUp = false;                  // the level needs more memory than the search may take
    // The plain total the plan expects: distance marks, floor, fragments.
    int points(const LevelInfo& level) const { return level.obstacles + 1 + floorPoints + 3 * fragments; }
};

Plan search(const Recording& recording, const SearchOptions& options);

}  // namespace autopilot
