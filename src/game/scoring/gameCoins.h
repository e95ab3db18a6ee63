#pragma once
// gameCoins: the coin wallet and what it bought. On the ball (tag "Player") it counts the
// coins of a run and pays them into the wallet the first time the level is finished, with
// the coin lines of the level-complete panel. On the menu's shop object (tag "Save Game")
// it follows the shop cursor, marks bought sprites and buys the one under the cursor.
// Every instance reads the coins save file on wake and writes it on quit.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/UIText.h"

namespace game {

class gameCoins : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    int savecoins = 0;   // payouts in this scene; the payout saves on the first only
    int contador = 0;    // shop cursor: the sprite 0 to 17 under it
    std::vector<bool> buysprite = std::vector<bool>(18, false);  // scene: sprite i bought
    engine::Ref<engine::GameObject> blockSprite;  // scene: shown while the cursor's sprite is bought
    int spriteCoins = 0;  // the price of the cursor's group
    int playerCoins = 50;  // scene: the wallet
    int levelCoins = 0;    // coins for finishing a level, 15 from start
    int floorCoins = 0;
    int playerTotalCoins = 0;  // coins paid for this run
    std::string floor;         // "White", "Grey" or "Black": the floor the landing paid
    int fragments = 0;
    int intAlreadyPlayed = 0;  // scene: this level's entry (number - 1)
    std::vector<bool> alreadyPlayed = std::vector<bool>(50, false);  // scene: level i+1 paid
    std::vector<engine::Ref<engine::GameObject>> images =
        std::vector<engine::Ref<engine::GameObject>>(18);  // scene: hidden once sprite i is bought
    float timer = 0;      // seconds the moreCoins notice has been up
    bool contar = false;  // the notice timer runs
    engine::Ref<engine::GameObject> moreCoins;  // scene: "not enough coins"
    engine::Ref<engine::GameObject> decide;     // scene: the buy confirmation panel
    engine::Ref<engine::UIText> txtCoins;       // scene: the wallet text
    engine::Ref<engine::GameObject> finalLevel;  // scene: the level-complete panel
    std::vector<engine::Ref<engine::UIText>> coinsUILevel =
        std::vector<engine::Ref<engine::UIText>>(4);  // scene: the panel's coin lines
    int multiplicate = 1;  // scene: 2X uses left
    bool multiplicateOnOff = false;  // a 2X use was spent in this run
    engine::Ref<engine::GameObject> useMulti;     // scene: the 2X button
    engine::Ref<engine::UIText> multiplicateText;  // scene: the 2X uses left
    engine::Ref<engine::AudioSource> buySprite;   // scene: played on a buy

    void onWake() override;
    void onStart() override;
    void eachFrame() override;
    void eachPhysicsStep() override;
    void onContact(engine::GameObject& other) override;
    void onTriggerEntry(engine::GameObject& trigger) override;
    void onQuit() override;

    void CallPlayerCoins();
    void ContadorDireito();
    void ContadorEsquerdo();
    void icone1();
    void icone2();
    void icone3();
    void BuySprite();
    void Multiplicating();

private:
    void runNoticeTimer();
    void payOut();
};

}  // namespace game
