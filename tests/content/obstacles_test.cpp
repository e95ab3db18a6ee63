// The timed obstacles act while the player can see them: a halting bar halts after the
// countdown and before the ball reaches it; the Advanced tier's vanishing blocks are
// drawn at load and disappear after the countdown, while the ball is still above them.
#include <gtest/gtest.h>

#include <cmath>

#include "Content.h"
#include "engine/render/MeshRenderer.h"
#include "game/obstacles/continousObstacle.h"
#include "game/obstacles/invisibleObstacle.h"

namespace {

// Half a second of fall: the least the ball is above an obstacle when its change shows.
constexpr float seenFrom = 10;

bool sameRotation(const engine::Quat& a, const engine::Quat& b) {
    return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
}

struct Watched {
    engine::Ref<engine::GameObject> object;  // goes empty once the clean-up removes it
    std::string name;
    float y = 0;
    engine::Quat last;
    bool changed = false;    // the halt began, or the block vanished
    bool countdownOver = false;
    float ballAbove = 0;     // how far above the obstacle the ball was then
};

TEST(TimedObstacles, HaltingBarsHaltInPlainSightOnTheWayDown) {
    int bars = 0;
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        support::Harness h;
        ASSERT_TRUE(h.load("Level " + std::to_string(n)));
        std::vector<Watched> watched;
        for (const auto& o : h.runtime().objects())
            if (o->find<game::continousObstacle>()) watched.push_back({o->ref(), o->name(), o->transform().position().y, o->transform().localRotation()});
        if (watched.empty()) continue;
        engine::GameObject& ball = h.object("Player");
        engine::GameObject& countdown = h.object("Countdown");
        ASSERT_TRUE(content::flyRoute(h, 60 * 40, [&] {
            for (Watched& w : watched) {
                const engine::GameObject* o = w.object.tryGet();
                if (w.changed || !o) continue;
                const engine::Quat now = o->transform().localRotation();
                if (sameRotation(now, w.last)) {
                    w.changed = true;
                    w.countdownOver = !countdown.activeInHierarchy();
                    w.ballAbove = ball.transform().position().y - w.y;
                }
                w.last = now;
            }
        }));
        for (const Watched& w : watched) {
            SCOPED_TRACE(w.name);
            EXPECT_TRUE(w.changed);
            EXPECT_TRUE(w.countdownOver);
            EXPECT_GT(w.ballAbove, seenFrom);
            ++bars;
        }
    }
    EXPECT_GT(bars, 20);
}

TEST(TimedObstacles, TheAdvancedTierHasBlocksThatVanishBeforeTheBallArrives) {
    int vanishing = 0;
    for (int n = 42; n <= 50; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        support::Harness h;
        ASSERT_TRUE(h.load("Level " + std::to_string(n)));
        std::vector<Watched> watched;
        for (const auto& o : h.runtime().objects())
            if (const auto* b = o->find<game::invisibleObstacle>(); b && !b->invisibleOnOff && !b->startInvisible) {
                EXPECT_TRUE(o->find<engine::MeshRenderer>()->enabled()) << o->name() << " is drawn at load";
                watched.push_back({o->ref(), o->name(), o->transform().position().y, {}});
            }
        engine::GameObject& ball = h.object("Player");
        engine::GameObject& countdown = h.object("Countdown");
        ASSERT_TRUE(content::flyRoute(h, 60 * 40, [&] {
            for (Watched& w : watched) {
                const engine::GameObject* o = w.object.tryGet();
                if (!w.changed && o && !o->find<engine::MeshRenderer>()->enabled()) {
                    w.changed = true;
                    w.countdownOver = !countdown.activeInHierarchy();
                    w.ballAbove = ball.transform().position().y - w.y;
                }
            }
        }));
        for (const Watched& w : watched) {
            SCOPED_TRACE(w.name);
            EXPECT_TRUE(w.changed);
            EXPECT_TRUE(w.countdownOver);
            EXPECT_GT(w.ballAbove, seenFrom);
            ++vanishing;
        }
    }
    EXPECT_GE(vanishing, 5);
}

}  // namespace
