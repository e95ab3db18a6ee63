/*
 * Turns each menu action into setActive calls on fixed positions of objeto, made through set().
 * The one-way actions write constants, so repeating one changes nothing more, while the toggling
 * ones choose their values from open and then flip it. They share that one flag, so an instance
 * wired to two of them alternates across both. The list must reach the highest position its wired
 * actions use, which is 17 for CloseAllLevels.
 */
#include "game/menu/main.h"

namespace game {

const engine::ClassInfo& main::classInfo() {
    static const auto info = engine::ClassBuilder<main>("main")
        .field("objeto", &main::objeto)
        .action("Levels_Button", &main::Levels_Button)
        .action("Close", &main::Close)
        .action("Sprite_Decide", &main::Sprite_Decide)
        .action("Cancela", &main::Cancela)
        .action("Information_Shop", &main::Information_Shop)
        .action("Sprite_Vip", &main::Sprite_Vip)
        .action("SettingsOpen", &main::SettingsOpen)
        .action("View_Points", &main::View_Points)
        .action("View_Coins", &main::View_Coins)
        .action("View_SpriteVip_Store", &main::View_SpriteVip_Store)
        .action("Shop_Button", &main::Shop_Button)
        .action("Shop_Close", &main::Shop_Close)
        .action("Shop_Free", &main::Shop_Free)
        .action("Sprites", &main::Sprites)
        .action("Sprites_Close", &main::Sprites_Close)
        .action("LoadSomeLevel", &main::LoadSomeLevel)
        .action("CloseAllLevels", &main::CloseAllLevels)
        .build();
    return info;
}

void main::Levels_Button() { set(0, 0, true); }

void main::Close() {
    if (firstShown()) set(0, 0, false);
}

void main::Sprite_Decide() { set(0, 0, true); }

void main::Cancela() { set(0, 0, false); }

void main::Information_Shop() { toggleFirst(); }

void main::Sprite_Vip() { toggleFirst(); }

void main::SettingsOpen() { toggleFirst(); }

void main::View_Points() { swapViews(); }

void main::View_Coins() { swapViews(); }

// With open false this hides 0 to 2 and 5 and shows 3 and 4; the next call reverses all six.
void main::View_SpriteVip_Store() {
    set(0, 2, open);
    set(3, 4, !open);
    set(5, 5, open);
    open = !open;
}

void main::Shop_Button() {
    set(0, 6, false);
    set(7, 7, true);
}

void main::Shop_Close() {
    set(0, 1, false);
    set(2, 12, true);
}

void main::Shop_Free() {
    set(0, 2, false);
    set(3, 6, true);
}

void main::Sprites() {
    set(0, 3, true);
    set(4, 11, false);
    set(12, 12, true);
}

void main::Sprites_Close() {
    // Once position 0 is hidden, a repeated close leaves 4 to 11 alone.
    if (!firstShown()) return;
    set(0, 3, false);
    set(4, 11, true);
    set(12, 13, false);
}

void main::LoadSomeLevel() {
    set(0, 3, true);
    set(4, 10, false);
}

void main::CloseAllLevels() {
    set(0, 10, false);
    set(11, 17, true);
}

void main::set(int first, int last, bool active) {
    // at() throws std::out_of_range past the end of the list; the positions before it have been
    // switched by then.
    for (int i = first; i <= last; ++i) objeto.at(i)->setActive(active);
}

bool main::firstShown() const { return objeto.at(0)->activeInHierarchy(); }

// Goes by open, not by the object: if position 0 is already showing while open is false, the first
// call leaves it showing.
void main::toggleFirst() {
    set(0, 0, !open);
    open = !open;
}

// Closed: shows 0 and 2 and hides 1; open: the reverse.
void main::swapViews() {
    set(0, 0, !open);
    set(1, 1, open);
    set(2, 2, !open);
    open = !open;
}

}  // namespace game
