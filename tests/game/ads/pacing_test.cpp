// Ad pacing: every third crash into an obstacle, counted across runs and launches in the
// ads save file, requests the video.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/BuildSettings.h"
#include "engine/physics/SphereCollider.h"
#include "game/ads/Adcaller.h"
#include "game/progress/SaveAds.h"
#include "support/Harness.h"

namespace {

constexpr float stepDt = 0.02f;  // one physics step per frame
const engine::Vec3 start{0, 10, 0};
// At y = 0.9 the ball's lowest point is 0.4, which is 0.1 inside the box, so a single physics step
// is enough to report the contact.
const engine::Vec3 onBlock{0, 0.9f, 0};  // the box's top is at 0.5, the ball's radius 0.5
const engine::Vec3 onDeathWall{10, 0.9f, 0};
const engine::Vec3 onFloor{-10, 0.9f, 0};

// These texts are compared whole with the log lines, so they must match the game's wording
// exactly.
const char* notReady = "Rewarded video is not ready at the moment! Please try again later!";
const char* failed = "The ad did not finish due to an error.";
const char* finished = "Finished!";

class AdPacing : public ::testing::Test {
protected:
    // A new run: the level scene loads afresh and starts.
    static void newRun(support::Harness& h) {
        h.addSceneFile("Level", "ads/crash.json");
        // A failed assertion leaves only this helper, not the test that called it; the test then
        // runs on and reports further failures.
        ASSERT_TRUE(h.load("Level"));
        h.frames(1, stepDt);
    }

    // The ball is set down directly at the place, without moving through the space between, so
    // nothing on the way is touched. The one frame after it runs the physics step that reports the
    // contact.
    static void touch(support::Harness& h, engine::Vec3 where) {
        h.object("Player").transform().setPosition(where);
        h.frames(1, stepDt);
    }

    static void crashRun(support::Harness& h) {
        newRun(h);
        touch(h, onBlock);
    }

    // The component is looked up on each call because every run loads the scene afresh, and a
    // reference kept from an earlier run would point to an object that is gone.
    static int counter(support::Harness& h) { return h.component<game::Adcaller>("Player").numAnuncio; }

    // This reads the save file itself, while counter() reads the live component. The two differ on
    // purpose after a video has finished: 0 in memory, 3 in the file.
    static std::optional<int> saved(support::Harness& h) {
        const auto record = game::SaveAds::LoadPlayer(h.runtime());
        if (!record) return std::nullopt;
        return record->numAnuncio;
    }

    static std::size_t logged(support::Harness& h, const char* text, engine::Log::Level level) {
        std::size_t n = 0;
        for (const auto& line : h.log().lines())
            if (line.text == text && line.level == level) ++n;
        return n;
    }

    support::Harness h;
};

TEST_F(AdPacing, StartInitialisesTheServiceWithTheGameIdentifierInTestMode) {
    newRun(h);
    EXPECT_EQ(h.ads().initialiseCount, 1);
    EXPECT_EQ(h.ads().gameId, engine::build::adGameIdentifier);
    EXPECT_TRUE(h.ads().testMode);
    EXPECT_EQ(h.ads().gameId.size(), 7u);
    EXPECT_EQ(h.ads().gameId.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(AdPacing, EveryThirdCrashAcrossRunsRequestsTheVideo) {
    struct Run {
        int counterAtWake;
        int counterAfterCrash;
        int videosRequested;
    };
    // The counter at wake comes from the file, except that a value above 2 becomes 0. So the third
    // crash saves 3 and requests a video, the fourth run wakes at 0 and its crash saves 1. The
    // number of videos is a running total: 1 after the third crash, 2 after the sixth.
    const Run runs[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {0, 1, 1}, {1, 2, 1}, {2, 3, 2}, {0, 1, 2}};
    int run = 0;
    for (const Run& r : runs) {
        SCOPED_TRACE("run " + std::to_string(++run));
        newRun(h);
        EXPECT_EQ(counter(h), r.counterAtWake);
        touch(h, onBlock);
        EXPECT_EQ(counter(h), r.counterAfterCrash);
        // The file must hold the new count as soon as the crash is over, since the next run starts
        // from it.
        EXPECT_EQ(saved(h), r.counterAfterCrash);
        EXPECT_EQ(h.ads().showCount, r.videosRequested);
    }
    EXPECT_EQ(logged(h, finished, engine::Log::Level::Info), 0u) << "the last video's result is not delivered yet";
}

TEST_F(AdPacing, EachOutcomeOfTheVideoAndTheNextRunStartingAtZero) {
    struct Outcome {
        bool ready;
        engine::ShowResult result;
        const char* line;  // nullptr: nothing logged
        engine::Log::Level level;
        int counterAfter;  // in memory, once the result is in
    };
    // Only a video that finished clears the counter in memory. After a skipped, failed or
    // unavailable one it stays at 3, and the clearing at the next wake is what starts the new
    // cycle.
    const Outcome outcomes[] = {
        {true, engine::ShowResult::Finished, finished, engine::Log::Level::Info, 0},
        {true, engine::ShowResult::Skipped, nullptr, engine::Log::Level::Info, 3},
        {true, engine::ShowResult::Failed, failed, engine::Log::Level::Warning, 3},
        {false, engine::ShowResult::Finished, notReady, engine::Log::Level::Info, 3},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.line ? o.line : "skipped");
        // Each outcome gets its own harness, so that counts, log lines and the save file of one
        // case do not reach the next.
        support::Harness run;
        run.ads().ready = o.ready;
        run.ads().result = o.result;
        for (int i = 0; i < 3; ++i) crashRun(run);
        run.frames(1, stepDt);  // the result arrives at the start of a frame
        EXPECT_EQ(run.ads().showCount, o.ready ? 1 : 0);
        // Every message is checked, not just the expected one, so a second message beside the
        // right one fails too. Comparing the pointers is enough, as both sides come from the same
        // three variables. For the skipped video the pointer is null and all three must be
        // missing.
        for (const char* line : {notReady, failed, finished}) {
            std::size_t any = 0;
            for (const auto& l : run.log().lines()) any += l.text == line;
            EXPECT_EQ(any, line == o.line ? 1u : 0u) << line;
        }
        if (o.line) {
            EXPECT_EQ(logged(run, o.line, o.level), 1u) << "at its level";
        }
        EXPECT_EQ(counter(run), o.counterAfter);
        EXPECT_EQ(saved(run), 3) << "the result never writes the file";

        newRun(run);
        // The file holds 3 whatever became of the video, so all four cases wake at 0 here,
        // including the three whose counter stayed at 3 in memory.
        EXPECT_EQ(counter(run), 0);
        touch(run, onBlock);
        EXPECT_EQ(saved(run), 1);
    }
}

TEST_F(AdPacing, TheCountSurvivesRelaunches) {
    crashRun(h);
    crashRun(h);
    {
        // A second harness on the same data and config folders stands for a relaunch: it shares
        // nothing with the first but the files. It finds 2 saved, so its single crash is the
        // third.
        support::Harness second(h.dataDir(), h.configDir());
        crashRun(second);
        EXPECT_EQ(counter(second), 3);
        EXPECT_EQ(second.ads().showCount, 1);
    }
    // Quit right after the third crash: the next launch starts at 0.
    support::Harness third(h.dataDir(), h.configDir());
    newRun(third);
    EXPECT_EQ(counter(third), 0);
    touch(third, onBlock);
    EXPECT_EQ(saved(third), 1);
}

TEST_F(AdPacing, OnlyObstaclesCountAndARunCountsOneCrash) {
    newRun(h);
    touch(h, onDeathWall);
    // Going back to the start ends the contact with the wall, so the floor is then touched on its
    // own.
    touch(h, start);
    touch(h, onFloor);
    touch(h, start);
    EXPECT_EQ(counter(h), 0);
    // Without a crash nothing is saved, so not even a file with a count of 0 may appear.
    EXPECT_FALSE(h.runtime().dataFolder().exists(game::SaveAds::path(h.runtime())));
    EXPECT_TRUE(h.component<engine::SphereCollider>("Player").enabled());

    touch(h, onBlock);
    EXPECT_EQ(counter(h), 1);
    // The crash switches the ball's collider off. This is what keeps a run to one crash: setting
    // the ball on the block again below gives no contact, and both counts stay at 1.
    EXPECT_FALSE(h.component<engine::SphereCollider>("Player").enabled());
    touch(h, start);
    touch(h, onBlock);
    EXPECT_EQ(counter(h), 1);
    EXPECT_EQ(saved(h), 1);
}

TEST_F(AdPacing, AResultArrivingAfterTheSceneIsGoneIsIgnored) {
    for (int i = 0; i < 3; ++i) crashRun(h);
    ASSERT_EQ(h.ads().showCount, 1);
    h.addSceneText("Elsewhere", R"({ "format": 1, "objects": [ { "id": 1, "name": "Nothing" } ] })");
    // The video was requested in the last frame run, and its result is due at the start of the
    // next. Loading the other scene in between removes the component that asked for it.
    ASSERT_TRUE(h.load("Elsewhere"));
    h.frames(2, stepDt);
    EXPECT_EQ(logged(h, finished, engine::Log::Level::Info), 0u);
    // The file still has the 3 written by the crash, so the next run would wake at 0 as usual.
    EXPECT_EQ(saved(h), 3);
}

// The wake clears a scene counter above 2 whether the file is absent or cannot be read: a
// damaged file is one warning and the scene's values go on.
TEST_F(AdPacing, ASceneCounterAboveTwoIsClearedAtWakeEvenWhenTheFileCannotBeRead) {
    std::ifstream in(support::fixturePath("ads/crash.json"));
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string field = "\"numAnuncio\": 0";
    // The fixture must contain this field with exactly this spacing. If the text is not found,
    // replace throws std::out_of_range and the test stops there.
    scene.replace(scene.find(field), field.size(), "\"numAnuncio\": 4");
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable file" : "no file");
        support::Harness run;
        if (unreadable) std::ofstream(game::SaveAds::path(run.runtime()), std::ios::binary) << "not a save file";
        run.addSceneText("Level", scene);
        ASSERT_TRUE(run.load("Level"));
        // No frame has run yet, so the change from 4 to 0 must have happened during the load, when
        // the component wakes.
        EXPECT_EQ(counter(run), 0);
        std::size_t warnings = 0;
        for (const auto& line : run.log().lines()) warnings += line.level == engine::Log::Level::Warning;
        EXPECT_EQ(warnings, unreadable ? 1u : 0u);
        run.frames(1, stepDt);
        touch(run, onBlock);
        EXPECT_EQ(counter(run), 1) << "the damaged file leaves the component counting";
    }
}

TEST_F(AdPacing, AnUnreadableSaveFileIsReportedAndTheCountStartsFromTheScene) {
    std::ofstream(game::SaveAds::path(h.runtime()), std::ios::binary) << "not a save file";
    crashRun(h);
    std::size_t reported = 0;
    // Lines are matched by their beginning only, which leaves the rest of the message, such as the
    // reason, free to change.
    for (const auto& line : h.log().lines())
        if (line.text.starts_with("Adcaller.onWake:")) ++reported;
    EXPECT_EQ(reported, 1u);
    EXPECT_EQ(counter(h), 1);
    EXPECT_EQ(saved(h), 1) << "the crash writes a good file again";
}

}  // namespace
