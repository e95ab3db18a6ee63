/*
 * Steps a headless game through a route frame by frame and copies what the ball's components hold
 * into an Outcome. The scene has to load and the ball has to be found before the replay can start;
 * a failure there returns the default Outcome, whose ok() is false. Points and remaining fragments
 * are read once, after the last frame, so they include what happened after the landing.
 */
#include "autopilot/Verify.h"

#include "autopilot/HeadlessGame.h"
#include "game/assembly/Vocabulary.h"
#include "game/ball/player.h"
#include "game/scoring/points.h"

namespace autopilot {

namespace {

void readPoints(const game::points& p, Outcome& outcome) {
    outcome.hasPoints = true;
    outcome.floor = p.floor;
    outcome.fragments = p.fragments;
    outcome.levelPoints = p.levelPoints;
    outcome.floorPoints = p.floorPoints;
    // The summary has run once the level-complete panel showed; before that, its sum.
    outcome.total = p.savepoints > 0 ? p.nowValorPoints : p.levelPoints + p.floorPoints + 3 * p.fragments;
}

}  // namespace

Outcome replay(const engine::SceneCatalog& catalog, const game::Route& route, int afterFrames, std::string* error) {
    Outcome outcome;
    HeadlessGame game(catalog);
    if (!game.load(route.scene, error)) return outcome;
    engine::Runtime& runtime = game.runtime();
    engine::GameObject* ball = runtime.findAny(game::names::Player);
    game::player* controller = ball ? ball->find<game::player>() : nullptr;
    if (!controller || !game::startReplay(runtime, route)) {
        *error = "\"" + route.scene + "\" has no ball with a `player` component";
        return outcome;
    }
    int last = static_cast<int>(route.frames.size()) + afterFrames;
    for (int frame = 1; frame <= last; ++frame) {
        runtime.frame(route.dt);
        if (controller->levelFinish && !outcome.finished) {
            outcome.finished = true;
            outcome.landingFrame = frame;
            outcome.rest = controller->posit;
            // The end moves with the landing: 300 route frames and an afterFrames of 60 set it to
            // 360, and a landing in frame 290 makes it 350.
            last = frame + afterFrames;
        }
        // Tested in the landing frame and after it too, so an outcome can be both finished and
        // lost, which ok() turns down.
        if (controller->gameOver) {
            outcome.lost = true;
            break;
        }
    }
    if (const auto* p = ball->find<game::points>()) readPoints(*p, outcome);
    for (const auto& fragment : runtime.activeWithTag(game::tags::Fragment)) outcome.missed.push_back(fragment->name());
    return outcome;
}

}  // namespace autopilot
