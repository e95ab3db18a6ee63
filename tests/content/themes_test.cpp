// Each tier's shaft looks its own, and on every level the fragments keep a colour that no
// hazard or light has; the depth bar's marker follows the ball from the top of the bar to its foot.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Content.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIRect.h"

namespace {

float distance(engine::Color a, engine::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

engine::Color colourOf(const engine::GameObject& o) { return o.find<engine::MeshRenderer>()->material->color(); }

TEST(Themes, EachTierHasItsOwnShaftAndNoHazardLooksLikeAFragment) {
    std::set<std::string> wallMaterials, lightMaterials;
    for (int n = 1; n <= 50; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        support::Harness h;
        ASSERT_TRUE(h.load("Level " + std::to_string(n)));
        wallMaterials.insert(h.object("Wall East").find<engine::MeshRenderer>()->material->name());
        lightMaterials.insert(h.object("Light NE").find<engine::MeshRenderer>()->material->name());
        const engine::Color fragment = colourOf(h.object("Fragment 01"));
        for (const auto& o : h.runtime().objects()) {
            if (!o->compareTag("Obstacle") && !o->compareTag("DeathWall") && !o->name().starts_with("Light")) continue;
            EXPECT_GT(distance(colourOf(*o), fragment), 0.35f) << o->name();
        }
        EXPECT_EQ(colourOf(h.object("Floor White")), (engine::Color{1, 1, 1, 1}));
    }
    EXPECT_EQ(wallMaterials.size(), 3u);
    EXPECT_EQ(lightMaterials.size(), 3u);
}

TEST(Themes, TheDepthMarkerGoesDownWithTheBall) {
    support::Harness h;
    ASSERT_TRUE(h.load("Level 1"));
    h.frames(1);
    const auto& marker = h.component<engine::UIRect>("DepthMarker");
    const float top = marker.y;
    float last = top;
    bool monotone = true;
    ASSERT_TRUE(content::flyRoute(h, 60 * 40, [&] {
        monotone = monotone && marker.y <= last;
        last = marker.y;
    }));
    EXPECT_TRUE(monotone);
    const float bar = h.component<engine::UIRect>("DepthBar").h;
    EXPECT_NEAR(top - marker.y, bar - 2 * (-top), 1.0f);  // at the foot of the bar on landing
}

}  // namespace
