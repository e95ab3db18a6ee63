#pragma once
// The menu scene's parts, each in its own file.
#include "SceneFile.h"

namespace scenegen::menu {

// World units per canvas unit for the menu camera (10 units away, 60 degrees high) on a
// 9:16 screen: 3D previews are placed where the panels leave room for them. On other
// shapes their offset from the centre scales with the canvas height.
inline constexpr double worldPerUnit = 11.547 / canvasHeight;

inline V3 onScreen(double u, double v) { return {u * worldPerUnit, v * worldPerUnit, 0}; }

// The level list: a card per tier, then one page of level buttons per tier.
struct TierPage {
    const char* name;     // "Beginner"
    const char* caption;  // on the tier button
    int first, last;      // levels on the page
    double cardY;
};
extern const TierPage tiers[3];

void addLevelsPanel(SceneFile& s);
void addShopPanel(SceneFile& s);
void addSpritesPanel(SceneFile& s);

}  // namespace scenegen::menu
