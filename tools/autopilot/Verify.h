#pragma once
// Verification: a route counts only once it has been replayed through the real game. The
// replay runs the route's scene headless at the route's frame time, feeds the inputs
// exactly as `dropshaft --replay` does, and reads the outcome from the ball's `player`
// and `points` components.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneCatalog.h"
#include "game/replay/Replay.h"

namespace autopilot {

struct Outcome {
    bool finished = false;   // the ball landed on a floor
    bool lost = false;       // an obstacle or the death wall ended the run
    int landingFrame = 0;    // the frame in which the ball landed
    engine::Vec3 rest;       // where the ball rests after landing
    bool hasPoints = false;  // the ball carries `points`; the numbers below are its own
    std::string floor;       // the last floor touched, "(White)", "(Grey)" or "(Black)"
    int fragments = 0;
    int levelPoints = 0;
    int floorPoints = 0;
    int total = 0;           // the run's total as the level-complete summary shows it
    std::vector<std::string> missed;  // names of the fragments still in the level at the end
    bool ok() const { return finished && !lost; }
};

// Replays the route and keeps running `afterFrames` frames past its landing (or past its
// end) so that late contacts and the summary count. *error is set when it cannot run.
Outcome replay(const engine::SceneCatalog& catalog, const game::Route& route, int afterFrames, std::string* error);

}  // namespace autopilot
