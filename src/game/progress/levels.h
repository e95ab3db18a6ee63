#pragma once
// levels: the level reached and the completed levels. One class, several instances: a
// level button opens its lock image and loads its level, the play button loads the level
// reached, the tier blocks tagged "Block Intermediary 2" / "Block Advanced 2" remove
// themselves once level 20 / 40 is reached, the instance tagged "Final Level" (inside the
// level-complete panel) counts the level as completed and saves, and the next and restart
// buttons load their scenes. Every instance reads the levels save file on its own wake.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class levels : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    int savelevels = 0;                          // levels newly counted here; at most 1
    std::string sceneCurrent;                    // name of the scene active at start
    int enableLevel = 0;                         // scene: a level button's level number
    engine::Ref<engine::GameObject> img;         // scene: that button's lock image
    int playerLevelNow = 1;                      // scene: the level reached
    int nextlevel = 0;                           // scene: the level NextLevel loads
    engine::Ref<engine::GameObject> finalLevel;  // scene: the level-complete panel
    int intLevelCompleted = 0;                   // scene: this level's entry (number - 1)
    std::vector<bool> levelCompleted = std::vector<bool>(60, false);  // scene: entry i = level i+1 done

    void onWake() override;
    void onStart() override;

    void CallPlayerLevels();
    void LevelCompleted();
    void Play();
    void NextLevel();
    void PlayThisLevel();
    void RestartScene();
};

}  // namespace game
