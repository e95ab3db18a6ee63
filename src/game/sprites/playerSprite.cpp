#include "game/sprites/playerSprite.h"

#include "engine/core/Platform.h"
#include "game/assembly/Vocabulary.h"
#include "game/progress/SaveSprite.h"
#include "game/sprites/colorPulse.h"

namespace game {

namespace {
constexpr int choices = 26;  // sprite choice indices 0 to 25
constexpr engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

const engine::ClassInfo& playerSprite::classInfo() {
    static const auto info = engine::ClassBuilder<playerSprite>("playerSprite")
        .field("saveThisSprite", &playerSprite::saveThisSprite)
        .field("selectedSprite", &playerSprite::selectedSprite)
        .field("player", &playerSprite::player)
        .field("sprite", &playerSprite::sprite)
        .field("bloquear", &playerSprite::bloquear)
        .action("usarSprite", &playerSprite::usarSprite)
        .action("usarFirstSprite", &playerSprite::usarFirstSprite)
        .action("usarSpriteFire", &playerSprite::usarSpriteFire)
        .action("usarSpriteCracked", &playerSprite::usarSpriteCracked)
        .build();
    return info;
}

void playerSprite::onWake() {
    if (gameObject().compareTag(tags::SaveGame))
        saveFile::loadIfPresent(*this, SaveSprite::path(runtime()), [this] { CallPlayerSprite(); });
}

void playerSprite::onStart() {
    colorcountInvert = fireBallStartTarget;
    colorcountInvert2 = crackedBallStartTarget;
}

void playerSprite::eachFrame() {
    if (gameObject().compareTag(tags::SaveGame) && !dressedFromSave) dressFromSave();
    if (!gameObject().compareTag(tags::Player)) return;
    const float dt = runtime().frameTime();
    if (spritevip) pulseStep(*player, dt, countTime, colorCount, colorcountInvert, fireBallPulse);
    if (spritevip2) pulseStep(*player, dt, countTime, colorCount, colorcountInvert2, crackedBallPulse);
}

// A locked sprite still becomes the saved choice and ends a VIP pulse; only its texture
// stays off the ball.
void playerSprite::usarSprite() {
    chooseNormalSprite();
    if (!locked()) player->setTexture(engine::Material::mainTexture, sprite);
}

// The first-run picker offers only free sprites: no lock test.
void playerSprite::usarFirstSprite() {
    chooseNormalSprite();
    player->setTexture(engine::Material::mainTexture, sprite);
}

// The VIP choices are not saved and leave the colour to the pulse.
void playerSprite::usarSpriteFire() {
    spritevip = true;
    spritevip2 = false;
    player->setTexture(engine::Material::mainTexture, sprite);
}

void playerSprite::usarSpriteCracked() {
    spritevip2 = true;
    spritevip = false;
    player->setTexture(engine::Material::mainTexture, sprite);
}

void playerSprite::SelectedSprite() {
    for (int i = 0; i < choices; ++i) selectedSprite.at(i) = (i == saveThisSprite);
    SaveSprite::SavePlayer(*this);
}

void playerSprite::CallPlayerSprite() {
    const auto record = SaveSprite::LoadPlayer(runtime());
    if (!record) return;
    // Copied aside first: a scene table too short for the record changes nothing.
    std::vector<bool> chosen = selectedSprite;
    for (int i = 0; i < choices; ++i) chosen.at(i) = record->selectedSprite.at(i);
    selectedSprite = std::move(chosen);
}

void playerSprite::chooseNormalSprite() {
    SelectedSprite();
    spritevip = false;
    spritevip2 = false;
    player->setColor(white);
}

// A sprite without a lock object (none in the scene, or already removed) is not locked.
bool playerSprite::locked() const { return bloquear && bloquear->activeInHierarchy(); }

// The saved choice dresses the ball when the menu opens. It runs on the first frame, once
// the scene's starts have taken the locks off the bought sprites; the sprite buttons may
// sit in a closed panel, so their locks are judged by their own flag. A VIP sprite in use
// (not saved, kept across scenes) keeps its texture.
void playerSprite::dressFromSave() {
    dressedFromSave = true;
    if (spritevip || spritevip2) return;
    int chosen = -1;
    for (int i = 0; i < choices && i < static_cast<int>(selectedSprite.size()) && chosen < 0; ++i)
        if (selectedSprite[static_cast<std::size_t>(i)]) chosen = i;
    if (chosen < 0) return;
    for (const auto& object : runtime().objects()) {
        const playerSprite* button = object->find<playerSprite>();
        if (!button || button->saveThisSprite != chosen || !button->sprite || !button->player) continue;
        const bool lockShown = button->bloquear && button->bloquear->activeSelf();
        if (!lockShown) button->player->setTexture(engine::Material::mainTexture, button->sprite);
        return;
    }
}

}  // namespace game
