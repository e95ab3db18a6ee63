#include "game/sprites/shopSprites.h"

#include "engine/ui/UIText.h"

namespace game {

namespace {
// Cursor entries.
constexpr int current = 0;
constexpr int first = 1;
constexpr int last = 2;
// Entries of objeto.
constexpr int rightArrow = 0;
constexpr int leftArrow = 1;
constexpr int priceText = 2;
}  // namespace

const engine::ClassInfo& shopSprites::classInfo() {
    static const auto info = engine::ClassBuilder<shopSprites>("shopSprites")
        .field("sprites", &shopSprites::sprites)
        .field("texturas", &shopSprites::texturas)
        .field("objeto", &shopSprites::objeto)
        .field("loja", &shopSprites::loja)
        .action("clique_Right", &shopSprites::clique_Right)
        .action("clique_Left", &shopSprites::clique_Left)
        .action("icone1", &shopSprites::icone1)
        .action("icone2", &shopSprites::icone2)
        .action("icone3", &shopSprites::icone3)
        .build();
    return info;
}

// The picture and the price text keep what the scene shows until the first cursor action.
void shopSprites::onStart() {
    images = gameObject().findRef<engine::UIImage>();
    contador = {0, 0, 5};
    loja->setTexture(engine::Material::mainTexture, texturas.at(0));
}

void shopSprites::eachPhysicsStep() {
    objeto.at(rightArrow)->setActive(contador.at(current) != contador.at(last));
    objeto.at(leftArrow)->setActive(contador.at(current) != contador.at(first));
}

void shopSprites::clique_Right() { moveTo(contador.at(current) + 1); }

void shopSprites::clique_Left() { moveTo(contador.at(current) - 1); }

void shopSprites::icone1() { selectGroup(0, 5, "100"); }

void shopSprites::icone2() { selectGroup(6, 11, "150"); }

void shopSprites::icone3() { selectGroup(12, 17, "300"); }

// The arrows disappear only at the next physics step, so a press can still come at an end
// of the group: a move that would leave the group is ignored.
void shopSprites::moveTo(int index) {
    if (index < contador.at(first) || index > contador.at(last)) return;
    contador.at(current) = index;
    showCurrent();
}

void shopSprites::selectGroup(int groupFirst, int groupLast, const char* price) {
    objeto.at(priceText)->findRef<engine::UIText>()->setText(price);
    contador = {groupFirst, groupFirst, groupLast};
    showCurrent();
}

void shopSprites::showCurrent() {
    images->sprite = sprites.at(contador.at(current));
    loja->setTexture(engine::Material::mainTexture, texturas.at(contador.at(current)));
}

}  // namespace game
