#pragma once
// main: the menu's panel switches. Each instance holds its own list of objects chosen in the
// scene; each UI action shows and hides fixed positions of that list. The toggling actions
// flip `open`, which records only what this instance did last, not the objects' state.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class main : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    std::vector<engine::Ref<engine::GameObject>> objeto =
        std::vector<engine::Ref<engine::GameObject>>(3);  // scene: the objects shown and hidden
    bool open = false;  // this instance's toggle state

    void Levels_Button();
    void Close();
    void Sprite_Decide();
    void Cancela();
    void Information_Shop();
    void Sprite_Vip();
    void SettingsOpen();
    void View_Points();
    void View_Coins();
    void View_SpriteVip_Store();
    void Shop_Button();
    void Shop_Close();
    void Shop_Free();
    void Sprites();
    void Sprites_Close();
    void LoadSomeLevel();
    void CloseAllLevels();

private:
    // Sets positions first to last (inclusive) of objeto, in ascending order.
    void set(int first, int last, bool active);
    bool firstShown() const;
    void toggleFirst();
    void swapViews();
};

}  // namespace game
