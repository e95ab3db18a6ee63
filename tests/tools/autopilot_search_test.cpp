// The autopilot on small fixture levels: its model of the ball and the obstacles matches
// the game frame for frame, it finds routes that only steering or only the jump make
// possible, it lands on one floor alone, and it says why a level cannot be finished.
#include <gtest/gtest.h>

#include "autopilot/Autopilot.h"
#include "autopilot/Batch.h"
#include "autopilot/Recording.h"
#include "autopilot/Search.h"
#include "game/ball/player.h"
#include "support/Harness.h"

namespace {

using autopilot::LevelReport;
using autopilot::ProveOptions;

// Each file is added under its own relative path, so that path is also the scene name the tests
// below ask for.
engine::SceneCatalog fixtures() {
    engine::SceneCatalog catalog;
    for (const char* file : {"ball/level.json", "scoring/level_player.json", "autopilot/gauntlet.json",
                             "autopilot/jump.json", "autopilot/sealed.json", "autopilot/stacked.json"})
        catalog.addFile(file, support::fixturePath(file));
    return catalog;
}

// A failed recording throws its reason, so a test that needs one ends there instead of reading an
// empty optional.
autopilot::Recording recording(const engine::SceneCatalog& catalog, const std::string& scene) {
    std::string error;
    auto rec = autopilot::record(catalog, scene, {}, &error);
    if (!rec) throw std::runtime_error(error);
    return std::move(*rec);
}

// No label's maximum is passed, so the maximum in the report is the one computed from the level
// itself.
LevelReport prove(const std::string& scene, ProveOptions options = {}) {
    return autopilot::prove(fixtures(), scene, std::nullopt, options);
}

// The search plans on the heights the ball will have: they must be the game's own, to the bit.
TEST(AutopilotModel, TheBallFallsAndJumpsAsPlanned) {
    const autopilot::Recording rec = recording(fixtures(), "autopilot/jump.json");
    const autopilot::Fall& fall = rec.fall;
    EXPECT_EQ(fall.firstActive, 180);
    EXPECT_EQ(fall.riseFrames, 60);
    // 0 stands for a run without a jump; 200 is a jump well after frame 180, when the ball starts
    // to move.
    for (const int jumpFrame : {0, 200}) {
        support::Harness h;
        h.addSceneFile("Jump", "autopilot/jump.json");
        ASSERT_TRUE(h.load("Jump"));
        // The height is added up one frame at a time, as a running float sum. A product such as k
        // * descent would round differently and break the exact comparison below.
        float y = fall.height[0];
        for (int k = 1; k <= 300; ++k) {
            if (k == jumpFrame) h.press("Jump");  // acts at the start of frame k
            h.frames(1);
            // With a jump at frame 200 and 60 rising frames, the ball rises in frames 200 to 259
            // and falls again from 260.
            const bool rising = jumpFrame > 0 && k >= jumpFrame && k < jumpFrame + fall.riseFrames;
            if (k >= fall.firstActive) y += rising ? fall.rise() : fall.descent();
            if (y < 11.6f) break;  // the lid over the floor stops the ball here
            ASSERT_EQ(h.object("Player").transform().position().y, y) << "frame " << k << ", jump at " << jumpFrame;
            // fall.height is the course without a jump, so only the run that never jumps can be
            // held against it.
            if (jumpFrame == 0) {
                ASSERT_EQ(y, fall.height[static_cast<std::size_t>(k)]) << k;
            }
        }
        // The ball must still be alive when the loop ends, or the last heights compared would be
        // those of a game already over.
        EXPECT_FALSE(h.component<game::player>("Player").gameOver);
    }
}

// Recorded frame k holds the world after k frames of a real run.
TEST(AutopilotModel, RecordedObstaclesMoveAsInTheGame) {
    const autopilot::Recording rec = recording(fixtures(), "autopilot/gauntlet.json");
    // Finds the slider by its role, its height of 25 and its half width of 1.5, since the recorded
    // shapes are not looked up by name. Both numbers are exact in a float, so == is enough.
    auto sliderAt = [&](int k) {
        for (const auto& s : rec.frames[static_cast<std::size_t>(k)].shapes)
            if (s.role == autopilot::Role::Solid && s.shape.center.y == 25 && s.shape.half.x == 1.5f) return s.shape.center.x;
        throw std::runtime_error("no slider in frame " + std::to_string(k));
    };
    support::Harness h;
    h.addSceneFile("Gauntlet", "autopilot/gauntlet.json");
    ASSERT_TRUE(h.load("Gauntlet"));
    int k = 0;
    // These are absolute frame numbers, and only the gap to the next one is run: 0, 1, 1, 1, 87
    // and then 110 frames.
    for (const int until : {0, 1, 2, 3, 90, 200}) {
        h.frames(until - k);
        k = until;
        EXPECT_EQ(sliderAt(k), h.object("Slider").transform().position().x) << "frame " << k;
    }
    // Guards the comparisons above: a slider that stood still would agree with the game in every
    // frame and prove nothing about motion.
    EXPECT_NE(sliderAt(0), sliderAt(90));
}

TEST(AutopilotProve, FinishesFixtureLevelsAtTheirMaximum) {
    const struct {
        const char* scene;
        int points;
    } cases[] = {
        {"ball/level.json", 17},  // no points component: the plan's own count
        {"scoring/level_player.json", 25},
        {"autopilot/stacked.json", 17},  // a pillar over the stacked floors' middle
        {"autopilot/jump.json", 17},     // only a late arrival passes the shrinking lid
    };
    for (const auto& c : cases) {
        const LevelReport r = prove(c.scene);
        ASSERT_TRUE(r.finishable) << c.scene << ": " << r.problem;
        EXPECT_TRUE(r.outcome.ok()) << c.scene;
        EXPECT_EQ(r.points(), c.points) << c.scene;
        EXPECT_EQ(r.maximum, c.points) << c.scene;
        EXPECT_TRUE(r.atMaximum()) << c.scene << ": " << r.problem;
        EXPECT_EQ(autopilot::floorLabel(r.plan.floor), std::string("(White)")) << c.scene;
        // frames[i] acts in frame i + 1, so the route covers frame 1 up to the one before the
        // landing. A landing in frame 300 takes 299 entries, the last of them, frames[298], acting
        // in frame 299.
        EXPECT_EQ(r.route.frames.size() + 1, static_cast<std::size_t>(r.plan.landingFrame)) << c.scene;
    }
}

TEST(AutopilotProve, StacksLandOnTheTopFloor) {
    const LevelReport r = prove("autopilot/stacked.json");
    ASSERT_TRUE(r.finishable) << r.problem;
    EXPECT_EQ(r.outcome.floor, "(White)");
    // The test above expects 17 points in all from this scene, so 15 of them are the floor's and
    // the other 2 come from elsewhere.
    EXPECT_EQ(r.outcome.floorPoints, 15);
}

TEST(AutopilotProve, SteersThroughMovingObstaclesAndReplaysAsPlanned) {
    const LevelReport r = prove("autopilot/gauntlet.json");
    ASSERT_TRUE(r.finishable) << r.problem;
    ASSERT_TRUE(r.outcome.hasPoints);
    EXPECT_EQ(r.outcome.floor, "(White)");
    // The plan is what the search predicts and the outcome is what the game did when it replayed
    // the route. Fragments, total and landing frame must agree, or the search's model has drifted
    // from the game.
    EXPECT_EQ(r.outcome.fragments, r.plan.fragments);
    EXPECT_EQ(r.outcome.total, r.plan.points(r.level));
    EXPECT_EQ(r.outcome.landingFrame, r.plan.landingFrame);
    EXPECT_GE(r.outcome.fragments, 2);
    // The hole in the first plate is at (3, 3): the route must steer there.
    float x = 0;
    // Adds up the steering of the first 220 entries at 7 units a second. Getting past 2.4 takes at
    // least 21 frames at h = 1, as 21 * 7 / 60 is 2.45, so a route that stays near the middle
    // fails here.
    for (std::size_t i = 0; i < 220 && i < r.route.frames.size(); ++i) x += r.route.frames[i].h * 7.0f / 60.0f;
    EXPECT_GT(x, 2.4f);
    // The gauntlet's full maximum is not demanded, but a route that falls short has to name a
    // fragment it missed.
    if (!r.atMaximum()) {
        EXPECT_NE(r.problem.find("missed: Fragment"), std::string::npos) << r.problem;
    }
}

TEST(AutopilotProve, UsesTheJumpOnlyWhereItIsNeeded) {
    ProveOptions noJump;
    noJump.allowJump = false;
    const LevelReport without = prove("autopilot/jump.json", noJump);
    EXPECT_FALSE(without.finishable);
    // The text stops after the first digit of the height, so 11.5 and 12 would both match; the
    // exact place is left open.
    EXPECT_NE(without.problem.find("no route gets past height 1"), std::string::npos) << without.problem;

    const LevelReport with = prove("autopilot/jump.json");
    ASSERT_TRUE(with.finishable) << with.problem;
    EXPECT_GT(with.plan.jumpFrame, 0);
    // The jump is a press in a single frame, not a state held while the ball rises, so exactly one
    // entry of the route carries it.
    EXPECT_EQ(std::count_if(with.route.frames.begin(), with.route.frames.end(), [](const game::RouteFrame& f) { return f.jump; }), 1);

    // The counterpart: where steering alone is enough, jumpFrame stays 0, the value for no jump,
    // although jumping is allowed.
    const LevelReport plain = prove("autopilot/stacked.json");
    EXPECT_EQ(plain.plan.jumpFrame, 0);
}

TEST(AutopilotProve, SaysWhereASealedLevelStopsEveryRoute) {
    const LevelReport r = prove("autopilot/sealed.json");
    // loaded tells a level that was read but has no way through from a scene that could not be
    // used at all, as in the next test.
    EXPECT_TRUE(r.loaded);
    EXPECT_FALSE(r.finishable);
    EXPECT_FALSE(r.atMaximum());
    // The lid's top is at 10.5: the ball's centre dies just above 11.
    EXPECT_NE(r.problem.find("no route gets past height 11."), std::string::npos) << r.problem;
}

TEST(AutopilotProve, ReportsAMissingOrBalllessScene) {
    engine::SceneCatalog catalog = fixtures();
    catalog.addText("No Ball", R"({"format": 1, "scene": "No Ball", "objects": [{"id": 1, "name": "Camera"}]})");
    const LevelReport noBall = autopilot::prove(catalog, "No Ball", std::nullopt, {});
    EXPECT_FALSE(noBall.loaded);
    EXPECT_NE(noBall.problem.find("has no ball"), std::string::npos) << noBall.problem;
    const LevelReport missing = autopilot::prove(catalog, "Level 99", std::nullopt, {});
    EXPECT_FALSE(missing.loaded);
    EXPECT_FALSE(missing.problem.empty());
}

// A scene can ask for any amount of work: the recording and the search keep to budgets.
TEST(AutopilotProve, KeepsToItsMemoryBudgets) {
    std::string error;
    autopilot::RecordOptions small;
    // The other tests record this same scene under the default limits, so it is the budget of 500
    // that makes this recording fail. It gives no recording at all, with the reason in error,
    // rather than one cut short.
    small.maxShapes = 500;
    EXPECT_FALSE(autopilot::record(fixtures(), "autopilot/gauntlet.json", small, &error));
    EXPECT_NE(error.find("more colliders near the ball than the recording keeps (500 shapes"), std::string::npos) << error;

    // This recording is made with the default limits, so that only the search's own budget can
    // stop what follows.
    const autopilot::Recording rec = recording(fixtures(), "autopilot/gauntlet.json");
    autopilot::SearchOptions tight;
    tight.maxTraceBytes = 100000;
    const autopilot::Plan plan = autopilot::search(rec, tight);
    EXPECT_FALSE(plan.found);
    // gaveUp separates a search that ran out of room from one that tried everything and found no
    // route; found is false in both.
    EXPECT_TRUE(plan.gaveUp);
    EXPECT_GT(plan.lastHeight, 5);  // it stopped early, above the floor
}

TEST(AutopilotBatch, WorkersReportWhatOneProcessFinds) {
    const std::vector<std::string> scenes = {"ball/level.json", "autopilot/sealed.json", "autopilot/stacked.json"};
    // Only one scene has a label, and its 20 is set above the 17 that the level can give, to bring
    // about the mismatch checked at the end.
    const std::map<std::string, int> labels = {{"autopilot/stacked.json", 20}};
    std::vector<std::size_t> order;
    const auto alone = autopilot::proveAll(fixtures(), scenes, labels, {}, 1);
    const auto shared = autopilot::proveAll(fixtures(), scenes, labels, {}, 3,
                                            [&](std::size_t i, const LevelReport&) { order.push_back(i); });
    // Reports are handed over in the order of the scenes list, although three workers may finish
    // in another order.
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
    ASSERT_EQ(shared.size(), scenes.size());
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(shared[i].scene, scenes[i]);
        EXPECT_EQ(shared[i].finishable, alone[i].finishable) << scenes[i];
        EXPECT_EQ(shared[i].points(), alone[i].points()) << scenes[i];
        EXPECT_EQ(shared[i].maximum, alone[i].maximum) << scenes[i];
        EXPECT_EQ(shared[i].problem, alone[i].problem) << scenes[i];
        // Equal lengths are asserted first because the loop indexes both routes by the same f. The
        // inputs are then compared exactly, so a worker's floats must come back without any
        // rounding.
        ASSERT_EQ(shared[i].route.frames.size(), alone[i].route.frames.size()) << scenes[i];
        for (std::size_t f = 0; f < shared[i].route.frames.size(); ++f)
            ASSERT_EQ(shared[i].route.frames[f].h, alone[i].route.frames[f].h) << scenes[i] << " frame " << f;
    }
    // A label's maximum wins over the computed one, and missing it is reported.
    EXPECT_TRUE(shared[2].labelled);
    EXPECT_EQ(shared[2].maximum, 20);
    // The route earns all 17 points there are, yet it is not at the maximum, because that is
    // judged against the label's 20.
    EXPECT_FALSE(shared[2].atMaximum());
    EXPECT_NE(shared[2].problem.find("the label prints 20 but the level's best total is 17"), std::string::npos)
        << shared[2].problem;
}

TEST(AutopilotBatch, AReportLineReadsBack) {
    const LevelReport r = prove("autopilot/stacked.json");
    LevelReport back;
    ASSERT_TRUE(autopilot::readReportLine(autopilot::reportLine(r), back));
    EXPECT_EQ(back.points(), r.points());
    EXPECT_EQ(back.outcome.floor, r.outcome.floor);
    EXPECT_EQ(back.plan.floor, r.plan.floor);
    EXPECT_EQ(back.route.frames.size(), r.route.frames.size());
    // Valid JSON with a scene of the wrong type is refused just like text that is not JSON, by
    // returning false and not by throwing.
    EXPECT_FALSE(autopilot::readReportLine("{\"scene\": 3}", back));
    EXPECT_FALSE(autopilot::readReportLine("not json", back));
}

}  // namespace
