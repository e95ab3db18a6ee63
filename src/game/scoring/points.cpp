#include "game/scoring/points.h"

#include "engine/core/Platform.h"
#include "game/assembly/Vocabulary.h"
#include "game/ball/Landing.h"
#include "game/progress/Saturating.h"
#include "game/progress/SavePoints.h"

namespace game {

namespace {
constexpr int savedLevels = 50;    // entries of playerTotalPoints that the file keeps
constexpr int fragmentWorth = 3;
constexpr int intermediaryGate = 750;  // Beginner points that open the Intermediary tier
constexpr int advancedGate = 872;      // Intermediary points that open the Advanced tier

void setTextOf(engine::GameObject& object, std::string text) {
    object.findRef<engine::UIText>()->setText(std::move(text));
}

// The summary's labels, plain and with a 2X use spent.
struct SummaryLabels {
    const char* total;
    const char* fragments;
    const char* level;
    const char* floor;
    const char* separator;
};
constexpr SummaryLabels plainLabels{"Total Points:  ", "Fragments Points:  ", "Level Points:  ",
                                    " Points:  ", " / "};
constexpr SummaryLabels doubledLabels{"Total Points(2X):  ", "Fragments Points(2X):  ",
                                      "Level Points(2X):  ", " Points(2X):  ", " /  "};
}  // namespace

const engine::ClassInfo& points::classInfo() {
    static const auto info = engine::ClassBuilder<points>("points")
        .field("playerTotalPoints", &points::playerTotalPoints)
        .field("eachTotalPoints", &points::eachTotalPoints)
        .field("multiplicatePoints", &points::multiplicatePoints)
        .field("final_level", &points::final_level)
        .field("pointsUI", &points::pointsUI)
        .field("fragmentsFinalLevel", &points::fragmentsFinalLevel)
        .field("fragmentSound", &points::fragmentSound)
        .field("maxLevelPoints", &points::maxLevelPoints)
        .action("Multiplicate", &points::Multiplicate)
        .build();
    return info;
}

void points::onWake() {
    saveFile::loadIfPresent(*this, SavePoints::path(runtime()), [this] { CallPlayerPoints(); });
    if (!gameObject().compareTag(tags::Player)) return;
    pointsText = runtime().findActive(names::PointsText);
    obstaclesNumber = static_cast<float>(runtime().countActiveWithTag(tags::Obstacle));
    fragmentsMax = static_cast<int>(runtime().countActiveWithTag(tags::Fragment));
    fragmentText = runtime().findActive(names::FragmentText);
}

void points::onStart() {
    const engine::GameObject& own = gameObject();
    if (own.compareTag(tags::LevelUI)) {
        const int best = playerTotalPoints.at(eachTotalPoints);
        if (best == 0)
            setOwnText("Points:   -");
        else
            setOwnText("Points:  " + std::to_string(best) + " / " + std::to_string(maxLevelPoints));
    } else if (own.compareTag(tags::CheckPointsBeginner)) {
        BeginnerPoints();
        setOwnText("Beginner All Points: " + std::to_string(unlockLevels) + " / 800");
    } else if (own.compareTag(tags::CheckPointsIntermediary)) {
        IntermediaryPoints();
        setOwnText("Intermediary All Points: " + std::to_string(unlockLevels) + " / 912");
    } else if (own.compareTag(tags::CheckPointsAdvanced)) {
        AdvancedPoints();
        setOwnText("Advanced All Points: " + std::to_string(unlockLevels) + " / 540");
    } else if (own.compareTag(tags::BlockIntermediary)) {
        BeginnerPoints();
        if (unlockLevels >= intermediaryGate) runtime().destroy(gameObject());
    } else if (own.compareTag(tags::BlockAdvanced)) {
        IntermediaryPoints();
        if (unlockLevels >= advancedGate) runtime().destroy(gameObject());
    } else if (own.compareTag(tags::Player)) {
        // Marks at the start height minus k steps; the mark k = obstacle count lies at 0.
        transformPoints = transform().position().y;
        obstaclesNumber = transformPoints / obstaclesNumber;
    }
}

void points::eachFrame() {
    if (!gameObject().compareTag(tags::Player)) return;
    passDistanceMark();
    if (final_level->activeInHierarchy()) showSummary();
}

// At most one mark a frame: a ball that drops further catches up in the frames after.
void points::passDistanceMark() {
    if (transform().position().y >= transformPoints) return;
    levelPoints += 1;
    transformPoints -= obstaclesNumber;
    setTextOf(*pointsText, std::to_string(levelPoints));
}

// Runs every frame while the panel shows. Only the first such frame saves: later changes
// (a late 2X, marks still caught up, another floor) reach the texts and the best in memory.
void points::showSummary() {
    int total = levelPoints + floorPoints + fragmentWorth * fragments;
    if (multiplicateOnOff) total *= 2;
    nowValorPoints = total;

    int& best = playerTotalPoints.at(eachTotalPoints);
    const SummaryLabels& label = multiplicateOnOff ? doubledLabels : plainLabels;
    pointsUI.at(0)->setText(label.total + std::to_string(best));
    pointsUI.at(1)->setText(label.fragments + std::to_string(fragments) + " 3X");
    pointsUI.at(2)->setText(label.level + std::to_string(levelPoints));
    pointsUI.at(3)->setText("Floor " + floor + label.floor + std::to_string(floorPoints));
    fragmentsFinalLevel->setText(std::to_string(fragments) + label.separator + std::to_string(fragmentsMax));

    savepoints += 1;
    if (nowValorPoints > best) best = nowValorPoints;
    if (savepoints <= 1) SavePoints::SavePlayer(*this);
}

// A run is paid for its first landing only, and for the one floor the landing rule picks
// (Landing.h); `floor` stays empty until then.
void points::onContact(engine::GameObject& other) {
    if (!landing::isFloor(other) || !floor.empty()) return;
    const engine::GameObject& paid = landing::paidFloor(gameObject(), other);
    if (paid.compareTag(tags::White)) {
        floorPoints += 15;
        floor = "(White)";
    } else if (paid.compareTag(tags::Grey)) {
        floorPoints += 10;
        floor = "(Grey)";
    } else if (paid.compareTag(tags::Black)) {
        floorPoints += 5;
        floor = "(Black)";
    }
}

// The fragment goes after this step's handlers, so the wallet on the same ball counts it too.
void points::onTriggerEntry(engine::GameObject& trigger) {
    if (!trigger.compareTag(tags::Fragment)) return;
    if (runtime().settings().getInt(settingKeys::sounds) == 1) fragmentSound->play();
    runtime().destroy(trigger);
    fragments += 1;
    setTextOf(*fragmentText, std::to_string(fragments));
}

void points::CallPlayerPoints() {
    const auto record = SavePoints::LoadPlayer(runtime());
    if (!record) return;
    // Copied aside first: a scene table too short for the record changes nothing.
    std::vector<int> best = playerTotalPoints;
    for (int i = 0; i < savedLevels; ++i) best.at(i) = record->playerTotalPoints.at(i);
    multiplicatePoints = record->multiplicatePoints;
    playerTotalPoints = std::move(best);
}

// The tiers' entry ranges overlap: levels 21 and 41 each count in two tiers.
void points::BeginnerPoints() { addRange(0, 20); }
void points::IntermediaryPoints() { addRange(20, 40); }
void points::AdvancedPoints() { addRange(40, 49); }

void points::addRange(int first, int last) {
    for (int i = first; i <= last; ++i) unlockLevels = saturatingAdd(unlockLevels, playerTotalPoints.at(i));
}

// A second use in the same run spends another use; the total is still doubled once.
void points::Multiplicate() {
    if (multiplicatePoints <= 0) return;
    multiplicatePoints -= 1;
    multiplicateOnOff = true;
}

void points::setOwnText(std::string text) { setTextOf(gameObject(), std::move(text)); }

}  // namespace game
