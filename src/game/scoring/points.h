#pragma once
// points: the points of a run and the best points of every level. On the ball (tag
// "Player") it counts distance marks, floor points and fragments, fills the level-complete
// summary, raises the level's best and saves it. In the menu, by the tag of its object, it
// shows one level's best ("LevelUI"), a tier's sum ("CheckPoints..."), or removes a tier
// block once the tier before has enough points ("Block Intermediary", "Block Advanced").
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/UIText.h"

namespace game {

class points : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    int savepoints = 0;        // summary frames in this scene; the save runs on the first
    std::vector<int> playerTotalPoints = std::vector<int>(50, 0);  // scene: best per level
    int unlockLevels = 0;      // the tier sum of a sum or gate role
    int nowValorPoints = 0;    // this run's total, doubled with 2X
    int eachTotalPoints = 0;   // scene: the entry of the level this object stands for
    int levelPoints = 0;       // distance marks passed
    int floorPoints = 0;
    int fragments = 0;
    int fragmentsMax = 0;      // fragments in the level at wake
    int multiplicatePoints = 1;  // scene: 2X uses left
    bool multiplicateOnOff = false;  // a 2X use was spent in this run
    engine::Ref<engine::GameObject> fragmentText;
    engine::Ref<engine::GameObject> pointsText;
    engine::Ref<engine::GameObject> final_level;  // scene: the level-complete panel
    std::vector<engine::Ref<engine::UIText>> pointsUI = std::vector<engine::Ref<engine::UIText>>(4);  // scene
    engine::Ref<engine::UIText> fragmentsFinalLevel;  // scene
    float transformPoints = 0;  // height of the next distance mark
    float obstaclesNumber = 0;  // obstacle count until start, then the distance between marks
    std::string floor;          // "(White)", "(Grey)" or "(Black)": the floor the landing paid
    engine::Ref<engine::AudioSource> fragmentSound;  // scene
    int maxLevelPoints = 0;     // scene: the maximum shown on a "LevelUI" label

    void onWake() override;
    void onStart() override;
    void eachFrame() override;
    void onContact(engine::GameObject& other) override;
    void onTriggerEntry(engine::GameObject& trigger) override;

    void CallPlayerPoints();
    void BeginnerPoints();
    void IntermediaryPoints();
    void AdvancedPoints();
    void Multiplicate();

private:
    void addRange(int first, int last);
    void setOwnText(std::string text);
    void passDistanceMark();
    void showSummary();
};

}  // namespace game
