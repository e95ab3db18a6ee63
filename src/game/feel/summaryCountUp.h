#pragma once
// summaryCountUp: inside the level-complete panel, so it wakes when the panel shows. For
// about a second each summary line's count runs up from 0 to what the game wrote. The
// running numbers are this component's own texts, drawn over the summary lines, which are
// only made transparent for that second: the lines keep exactly what the scoring and the
// wallet write on every frame, and this component never writes one of them. When the
// best-points line rises while the panel shows (the best was beaten), "NEW BEST" appears.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/UIText.h"
#include "game/feel/Timeline.h"

namespace game {

class summaryCountUp : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    std::vector<engine::Ref<engine::UIText>> lines;  // scene: the panel's summary lines
    std::vector<engine::Ref<engine::UIText>> shows;  // scene: one text over each line, this component's own
    engine::Ref<engine::UIText> bestLine;            // scene: the line with the level's best
    engine::Ref<engine::GameObject> newBest;         // scene: the hidden "NEW BEST" label
    float duration = 1.0f;                           // scene: seconds the count runs

    // `text` with its count (see feel::firstCount) scaled by `share` (0 to 1), rounded down.
    static std::string partOf(const std::string& text, float share);

    void onStart() override;
    void eachFrame() override;

private:
    void watchBest();
    void showCounts(float share);
    void showLines();

    feel::Timeline counting_;
    std::vector<engine::Color> colours_;  // each line's colour, given back when the count ends
    long long firstBest_ = -1;
};

}  // namespace game
