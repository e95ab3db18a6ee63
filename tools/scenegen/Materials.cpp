#include "Scenes.h"

namespace scenegen {

namespace {

Json material(double r, double g, double b, const char* texture = nullptr) {
    Json m = Json::object();
    m["color"] = Json::array({r, g, b, 1.0});
    if (texture) m["textures"] = Json{{"_MainTex", texture}};
    return m;
}

}  // namespace

// Materials outlive scene loads and take these values only when first made, so every
// scene lists the same table. The ball starts with sprite 00, the first free one.
void addMaterials(SceneFile& scene) {
    scene.material("ball", material(1, 1, 1, "balls/00"));
    scene.material("shop_preview", material(1, 1, 1, "balls/06"));
    scene.material("vip_fire", material(1, 1, 1, "balls/24"));
    scene.material("vip_cracked", material(1, 1, 1, "balls/25"));
    scene.material("menu_backdrop", material(0.35, 0.4, 0.55, "walls/shaft"));
    scene.material("menu_stand", material(0.3, 0.32, 0.4));
    scene.material("shaft_wall", material(0.55, 0.6, 0.7, "walls/shaft"));
    scene.material("floor_white", material(1, 1, 1, "floors/white"));
    scene.material("floor_grey", material(1, 1, 1, "floors/grey"));
    scene.material("floor_black", material(1, 1, 1, "floors/black"));
    scene.material("obstacle_spin", material(1.0, 0.55, 0.12));
    scene.material("obstacle_slide", material(0.62, 0.35, 0.95));
    scene.material("obstacle_scale", material(0.95, 0.85, 0.2));
    scene.material("obstacle_blink", material(0.2, 0.85, 0.95));
    scene.material("deathwall", material(1, 1, 1, "obstacles/hazard"));
    scene.material("fragment", material(0.3, 1.0, 0.45));
}

}  // namespace scenegen
