#pragma once
// shopSprites: the sprite shop's picture browser. Shows the shop sprite under its cursor as
// a picture and as the texture of the preview material, moves through one price group of
// six with the arrows (hidden at the group's ends) and switches groups, setting the price.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/UIImage.h"

namespace game {

class shopSprites : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::UIImage> images;  // the own picture, taken on start
    std::vector<engine::Ref<engine::Texture>> sprites =
        std::vector<engine::Ref<engine::Texture>>(18);  // scene: the shop pictures by sprite index
    std::vector<engine::Ref<engine::Texture>> texturas =
        std::vector<engine::Ref<engine::Texture>>(18);  // scene: the preview textures by sprite index
    std::vector<int> contador = std::vector<int>(3, 0);  // cursor: current, group's first, group's last
    std::vector<engine::Ref<engine::GameObject>> objeto =
        std::vector<engine::Ref<engine::GameObject>>(4);  // scene: right arrow, left arrow, price text
    engine::Ref<engine::Material> loja;  // scene: the preview material

    void onStart() override;
    void eachPhysicsStep() override;

    void clique_Right();
    void clique_Left();
    void icone1();
    void icone2();
    void icone3();

private:
    void moveTo(int index);
    void selectGroup(int first, int last, const char* price);
    void showCurrent();
};

}  // namespace game
