#include "game/scoring/gameCoins.h"

#include "engine/core/Platform.h"
#include "game/assembly/Vocabulary.h"
#include "game/ball/Landing.h"
#include "game/progress/Saturating.h"
#include "game/progress/SaveCoins.h"

namespace game {

namespace {
constexpr int groupSize = 6;  // sprites per price group
constexpr int shopSprites = 18;
constexpr int savedLevels = 50;
constexpr int fragmentWorth = 3;
constexpr int finishCoins = 15;
constexpr float noticeSeconds = 3.0f;

// The coin lines' labels, plain and with a 2X use spent.
struct CoinLabels {
    const char* total;
    const char* fragments;
    const char* level;
    const char* floor;
};
constexpr CoinLabels plainLabels{"Total Coins:  ", "Fragments Coins:  ", "Level Coins:  ", " Coins:  "};
constexpr CoinLabels doubledLabels{"Total Coins(2X):  ", "Fragments Coins(2X):  ",
                                   "Level Coins(2X):  ", " Coins(2X):  "};
}  // namespace

const engine::ClassInfo& gameCoins::classInfo() {
    static const auto info = engine::ClassBuilder<gameCoins>("gameCoins")
        .field("buysprite", &gameCoins::buysprite)
        .field("blockSprite", &gameCoins::blockSprite)
        .field("playerCoins", &gameCoins::playerCoins)
        .field("intAlreadyPlayed", &gameCoins::intAlreadyPlayed)
        .field("alreadyPlayed", &gameCoins::alreadyPlayed)
        .field("images", &gameCoins::images)
        .field("moreCoins", &gameCoins::moreCoins)
        .field("decide", &gameCoins::decide)
        .field("txtCoins", &gameCoins::txtCoins)
        .field("finalLevel", &gameCoins::finalLevel)
        .field("coinsUILevel", &gameCoins::coinsUILevel)
        .field("multiplicate", &gameCoins::multiplicate)
        .field("useMulti", &gameCoins::useMulti)
        .field("multiplicateText", &gameCoins::multiplicateText)
        .field("buySprite", &gameCoins::buySprite)
        .action("ContadorDireito", &gameCoins::ContadorDireito)
        .action("ContadorEsquerdo", &gameCoins::ContadorEsquerdo)
        .action("icone1", &gameCoins::icone1)
        .action("icone2", &gameCoins::icone2)
        .action("icone3", &gameCoins::icone3)
        .action("BuySprite", &gameCoins::BuySprite)
        .action("Multiplicating", &gameCoins::Multiplicating)
        .build();
    return info;
}

void gameCoins::onWake() {
    saveFile::loadIfPresent(*this, SaveCoins::path(runtime()), [this] { CallPlayerCoins(); });
    if (gameObject().compareTag(tags::Player) && multiplicate == 0) useMulti->setActive(false);
}

void gameCoins::onStart() {
    multiplicateText->setText(std::to_string(multiplicate));
    txtCoins->setText(std::to_string(playerCoins));
    levelCoins = finishCoins;
    spriteCoins = 100;
    if (!gameObject().compareTag(tags::SaveGame)) return;
    for (int i = 0; i < shopSprites; ++i)
        if (buysprite.at(i)) images.at(i)->setActive(false);
}

void gameCoins::eachFrame() {
    if (gameObject().compareTag(tags::SaveGame)) blockSprite->setActive(buysprite.at(contador));
}

void gameCoins::eachPhysicsStep() {
    runNoticeTimer();
    if (!gameObject().compareTag(tags::Player)) return;
    if (finalLevel->activeInHierarchy() && !alreadyPlayed.at(intAlreadyPlayed)) payOut();
}

// The notice goes 3 s after it first showed; a second refusal does not restart the clock.
void gameCoins::runNoticeTimer() {
    if (!contar) return;
    timer += runtime().frameTime();
    if (timer <= noticeSeconds) return;
    timer = 0;
    contar = false;
    moreCoins->setActive(false);
}

// The first finish of a level pays; setting its flag keeps every later finish from paying.
void gameCoins::payOut() {
    int total = levelCoins + floorCoins + fragmentWorth * fragments;
    if (multiplicateOnOff) total *= 2;
    playerTotalCoins = total;
    playerCoins = saturatingAdd(playerCoins, total);  // a crafted wallet near the limit stops there
    alreadyPlayed.at(intAlreadyPlayed) = true;

    const CoinLabels& label = multiplicateOnOff ? doubledLabels : plainLabels;
    coinsUILevel.at(0)->setText(label.total + std::to_string(playerTotalCoins));
    coinsUILevel.at(1)->setText(label.fragments + std::to_string(fragments) + " 3X");
    coinsUILevel.at(2)->setText(label.level + std::to_string(levelCoins));
    coinsUILevel.at(3)->setText("Floor " + floor + label.floor + std::to_string(floorCoins));

    savecoins += 1;
    if (savecoins <= 1) SaveCoins::SavePlayer(*this);
}

// A run is paid for its first landing only, and for the one floor the landing rule picks
// (Landing.h); `floor` stays empty until then.
void gameCoins::onContact(engine::GameObject& other) {
    if (!landing::isFloor(other) || !floor.empty()) return;
    const engine::GameObject& paid = landing::paidFloor(gameObject(), other);
    if (paid.compareTag(tags::White)) {
        floorCoins += 15;
        floor = "White";
        runtime().log().info("Player Coins Level: " + std::to_string(playerCoins));
    } else if (paid.compareTag(tags::Grey)) {
        floorCoins += 11;
        floor = "Grey";
    } else if (paid.compareTag(tags::Black)) {
        floorCoins += 7;
        floor = "Black";
    }
}

void gameCoins::onTriggerEntry(engine::GameObject& trigger) {
    if (trigger.compareTag(tags::Fragment)) fragments += 1;
}

void gameCoins::onQuit() { SaveCoins::SavePlayer(*this); }

void gameCoins::CallPlayerCoins() {
    const auto record = SaveCoins::LoadPlayer(runtime());
    if (!record) return;
    // Copied aside first: a scene table too short for the record changes nothing.
    std::vector<bool> bought = buysprite;
    std::vector<bool> paid = alreadyPlayed;
    for (int i = 0; i < shopSprites; ++i) bought.at(i) = record->buysprite.at(i);
    for (int i = 0; i < savedLevels; ++i) paid.at(i) = record->alreadyPlayed.at(i);
    playerCoins = record->playerCoins;
    multiplicate = record->multiplicate;
    buysprite = std::move(bought);
    alreadyPlayed = std::move(paid);
}

// The cursor stays in its group of six, as the picture browser's does, so both name the
// same sprite even when a press comes before the browser hides an arrow.
void gameCoins::ContadorDireito() {
    if (contador % groupSize != groupSize - 1) contador += 1;
}
void gameCoins::ContadorEsquerdo() {
    if (contador % groupSize != 0) contador -= 1;
}

// The three price groups of six sprites each.
void gameCoins::icone1() {
    contador = 0;
    spriteCoins = 100;
}
void gameCoins::icone2() {
    contador = 6;
    spriteCoins = 150;
}
void gameCoins::icone3() {
    contador = 12;
    spriteCoins = 300;
}

void gameCoins::BuySprite() {
    // A sprite already bought costs nothing again: the panel closes as after a buy.
    if (buysprite.at(contador)) {
        decide->setActive(false);
        return;
    }
    // Short of the price: the notice shows; one already up keeps its running time.
    if (playerCoins < spriteCoins) {
        moreCoins->setActive(true);
        decide->setActive(false);
        contar = true;
        return;
    }
    if (runtime().settings().getInt(settingKeys::sounds) == 1) buySprite->play();
    playerCoins -= spriteCoins;
    txtCoins->setText(std::to_string(playerCoins));
    decide->setActive(false);
    images.at(contador)->setActive(false);
    buysprite.at(contador) = true;
    SaveCoins::SavePlayer(*this);
}

void gameCoins::Multiplicating() {
    if (multiplicate > 0) {
        multiplicate -= 1;
        multiplicateOnOff = true;
        multiplicateText->setText(std::to_string(multiplicate));
    }
    useMulti->setActive(false);
}

}  // namespace game
