#include "Levels.h"
#include "Scenes.h"

namespace scenegen {

namespace {

struct Rgb {
    double r, g, b;
};

Json material(Rgb c, const char* texture = nullptr) {
    Json m = Json::object();
    m["color"] = Json::array({c.r, c.g, c.b, 1.0});
    if (texture) m["textures"] = Json{{"_MainTex", texture}};
    return m;
}

// Each tier has its own shaft: the walls' tint, the light of the strips in its corners, a
// palette for the four kinds of moving obstacle, and the deep colour the shaft fades into
// below (a sky blue dusk, a sea green, an ember red). The floors keep their colours in
// every tier, and nothing of any tier is golden like the fragments.
struct Theme {
    const char* suffix;
    Rgb wall, light, spin, slide, scale, blink, depth;
};
const Theme themes[3] = {
    {"beginner", {0.5, 0.62, 0.85}, {0.85, 0.92, 1.0}, {1.0, 0.55, 0.12}, {0.62, 0.35, 0.95}, {0.95, 0.3, 0.3}, {0.2, 0.85, 0.95},
     {0.1, 0.16, 0.36}},
    {"intermediary", {0.36, 0.72, 0.56}, {0.55, 1.0, 0.8}, {0.95, 0.3, 0.7}, {0.3, 0.45, 1.0}, {1.0, 0.5, 0.15}, {0.7, 0.95, 1.0},
     {0.04, 0.24, 0.2}},
    {"advanced", {0.8, 0.42, 0.34}, {1.0, 0.35, 0.3}, {0.25, 0.85, 1.0}, {0.75, 0.4, 1.0}, {1.0, 0.35, 0.55}, {0.95, 0.95, 0.95},
     {0.3, 0.07, 0.06}},
};

const Theme& themeOf(int level) { return themes[static_cast<int>(tierOf(level))]; }

}  // namespace

std::string themedMaterial(const std::string& base, int level) { return base + "_" + themeOf(level).suffix; }

Json depthColour(int level) {
    const Rgb& c = themeOf(level).depth;
    return Json::array({c.r, c.g, c.b});
}

// Materials outlive scene loads and take these values only when first made, so every
// scene lists the same table. The ball starts with sprite 00, the first free one.
void addMaterials(SceneFile& scene) {
    scene.material("ball", material({1, 1, 1}, "balls/00"));
    scene.material("shop_preview", material({1, 1, 1}, "balls/06"));
    scene.material("vip_fire", material({1, 1, 1}, "balls/24"));
    scene.material("vip_cracked", material({1, 1, 1}, "balls/25"));
    scene.material("menu_backdrop", material({0.35, 0.4, 0.55}, "walls/shaft"));
    scene.material("menu_stand", material({0.3, 0.32, 0.4}));
    Json light = material({1.0, 0.95, 0.85});
    light["color"][3] = 0.2;
    scene.material("menu_light", light);
    for (const Theme& t : themes) {
        const std::string s = std::string("_") + t.suffix;
        scene.material("shaft_wall" + s, material(t.wall, "walls/shaft"));
        scene.material("shaft_light" + s, material(t.light));
        scene.material("obstacle_spin" + s, material(t.spin));
        scene.material("obstacle_slide" + s, material(t.slide));
        scene.material("obstacle_scale" + s, material(t.scale));
        scene.material("obstacle_blink" + s, material(t.blink));
    }
    scene.material("floor_white", material({1, 1, 1}, "floors/white"));
    scene.material("floor_grey", material({1, 1, 1}, "floors/grey"));
    scene.material("floor_black", material({1, 1, 1}, "floors/black"));
    scene.material("deathwall", material({1, 1, 1}, "obstacles/hazard"));
    scene.material("fragment", material({0.3, 1.0, 0.45}));
}

}  // namespace scenegen
