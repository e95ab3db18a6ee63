// Landings on the floors of real levels: wherever the ball comes down, across the white
// pad's edge, the grey floor's edge or the pad's corner, the run is paid for one floor, the
// ball's points, coins and finish agree on it, and the order in which the scene lists its
// floors changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "game/ball/player.h"
#include "game/scoring/gameCoins.h"
#include "game/scoring/points.h"
#include "support/Harness.h"

namespace {

using engine::Vec3;
using support::Harness;

constexpr float stepDt = 0.02f;     // one physics step a frame
constexpr float fallPerStep = 0.4f;  // 20 units a second
constexpr float radius = 0.5f;
constexpr float whiteTop = -1.0f;

struct Landed {
    bool finished = false;
    std::string pointsFloor;
    int floorPoints = 0;
    std::string coinsFloor;
    int floorCoins = 0;
    int finishSounds = 0;
    Vec3 rest;
};

nlohmann::json levelFile(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", level);
    std::ifstream in(std::string(DROPSHAFT_SOURCE_DIR) + "/assets/scenes/" + name);
    return nlohmann::json::parse(in);
}

// The same level with its floor objects listed in the opposite order.
nlohmann::json withFloorsReversed(nlohmann::json scene) {
    auto& objects = scene["objects"];
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string tag = objects[i].value("tag", "");
        if (tag == "White" || tag == "Grey" || tag == "Black") at.push_back(i);
    }
    std::vector<nlohmann::json> floors;
    for (std::size_t i : at) floors.push_back(objects[i]);
    std::reverse(floors.begin(), floors.end());
    for (std::size_t k = 0; k < at.size(); ++k) objects[at[k]] = floors[k];
    return scene;
}

// Puts the ball `phase` above resting height over (x, z) and lets it fall at the game's
// speed, one physics step a frame, until it lands.
Landed drop(const nlohmann::json& scene, float x, float z, float phase) {
    Harness h;
    h.settings().setInt("sounds", 1);
    h.addSceneText("Drop", scene.dump());
    Landed landed;
    if (!h.load("Drop")) return landed;
    h.frames(1, stepDt);
    auto& ball = h.object("Player");
    const auto& controller = h.component<game::player>("Player");
    for (float y = whiteTop + radius + phase; !controller.levelFinish && y > whiteTop - 2;) {
        y -= fallPerStep;
        ball.transform().setPosition({x, y, z});
        h.frames(1, stepDt);
    }
    h.frames(1, stepDt);
    const auto& score = h.component<game::points>("Player");
    const auto& wallet = h.component<game::gameCoins>("Player");
    landed.finished = controller.levelFinish;
    landed.pointsFloor = score.floor;
    landed.floorPoints = score.floorPoints;
    landed.coinsFloor = wallet.floor;
    landed.floorCoins = wallet.floorCoins;
    landed.finishSounds = controller.finish->playCount();
    landed.rest = controller.posit;
    return landed;
}

// Each colour's points and coins, as a landing on it alone pays them.
struct Pay {
    const char* pointsFloor;
    const char* coinsFloor;
    int points;
    int coins;
};
constexpr Pay pays[] = {{"(White)", "White", 15, 15}, {"(Grey)", "Grey", 10, 11}, {"(Black)", "Black", 5, 7}};

void expectOneFloorPaid(const Landed& l) {
    ASSERT_TRUE(l.finished);
    EXPECT_EQ(l.finishSounds, 1);
    const auto pay = std::find_if(std::begin(pays), std::end(pays), [&](const Pay& p) { return l.pointsFloor == p.pointsFloor; });
    ASSERT_NE(pay, std::end(pays)) << l.pointsFloor;
    EXPECT_EQ(l.floorPoints, pay->points);
    EXPECT_EQ(l.coinsFloor, pay->coinsFloor);
    EXPECT_EQ(l.floorCoins, pay->coins);
}

// Where the ball is dropped: across the white pad's edge and the grey floor's edge (at
// x = 3), from just inside to a radius and more outside, and across the pad's corner.
std::vector<std::pair<float, float>> dropPoints(float pad) {
    std::vector<std::pair<float, float>> spots;
    for (const float edge : {pad / 2, 3.0f})
        for (float x = edge - 0.2f; x <= edge + 0.71f; x += 0.1f) spots.push_back({x, 0.0f});
    for (float d = pad / 2 - 0.1f; d <= pad / 2 + 0.51f; d += 0.1f) spots.push_back({d, d});
    return spots;
}

TEST(Landing, EverySeamOfARealLevelPaysOneFloorWhateverTheFloorsOrder) {
    const struct {
        int level;
        float pad;  // the white pad's side
    } levels[] = {{1, 2.4f}, {31, 2.0f}, {42, 1.6f}};
    for (const auto& lv : levels) {
        const nlohmann::json scene = levelFile(lv.level);
        const nlohmann::json reversed = withFloorsReversed(scene);
        int index = 0;
        for (const auto& [x, z] : dropPoints(lv.pad)) {
            // The fall reaches the floors at varying depths into a step.
            const float phase = 0.05f + 0.35f * std::fmod(0.37f * static_cast<float>(index++), 1.0f);
            SCOPED_TRACE("level " + std::to_string(lv.level) + " at (" + std::to_string(x) + ", " + std::to_string(z) + ")");
            const Landed l = drop(scene, x, z, phase);
            expectOneFloorPaid(l);
            // The player sees the floor under the ball: a centre over the pad is paid White,
            // a ball clear of the pad's edge is not.
            const float half = lv.pad / 2;
            if (std::fabs(l.rest.x) <= half && std::fabs(l.rest.z) <= half) {
                EXPECT_EQ(l.pointsFloor, "(White)");
            }
            if (std::max(std::fabs(l.rest.x), std::fabs(l.rest.z)) > half + radius) {
                EXPECT_NE(l.pointsFloor, "(White)");
            }

            const Landed r = drop(reversed, x, z, phase);
            EXPECT_EQ(r.pointsFloor, l.pointsFloor);
            EXPECT_EQ(r.coinsFloor, l.coinsFloor);
        }
    }
}

}  // namespace
