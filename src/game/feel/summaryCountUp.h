#pragma once
// summaryCountUp: inside the level-complete panel, so it wakes when the panel shows. For
// about a second it shows each summary line with its count running up from 0 to what the
// game wrote, and then leaves the lines exactly as the game wrote them. It never computes a
// total: it reads each line's text as the scoring and the wallet leave it, every frame. When
// the best-points line rises while the panel shows (the best was beaten), "NEW BEST" appears.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/UIText.h"
#include "game/feel/Timeline.h"

namespace game {

class summaryCountUp : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    std::vector<engine::Ref<engine::UIText>> lines;  // scene: the panel's summary lines
    engine::Ref<engine::UIText> bestLine;            // scene: the line with the level's best
    engine::Ref<engine::GameObject> newBest;         // scene: the hidden "NEW BEST" label
    float duration = 1.0f;                           // scene: seconds the count runs

    // `text` with its count (see feel::firstCount) scaled by `share` (0 to 1), rounded down.
    static std::string partOf(const std::string& text, float share);

    void onStart() override;
    void eachFrame() override;

private:
    struct Line {
        std::string target;   // what the game wrote last
        std::string written;  // what this component wrote last
    };
    void watchBest();

    feel::Timeline counting_;
    std::vector<Line> state_;
    long long firstBest_ = -1;
};

}  // namespace game
