#pragma once
// scorePopup: a short "+1" near the ball at each distance mark and "+3" at each fragment.
// It reads the HUD counters the scoring shows (it never changes them) and floats one of a
// few pre-placed hidden labels up from the ball's place on the canvas while it fades.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/UIText.h"
#include "game/feel/Timeline.h"

namespace game {

class scorePopup : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::UIText> pointsText;     // scene: the HUD's distance points
    engine::Ref<engine::UIText> fragmentText;   // scene: the HUD's fragment count
    std::vector<engine::Ref<engine::GameObject>> popups;  // scene: hidden labels, reused in turn
    float lifetime = 0.8f;                      // scene: seconds a pop-up shows
    float rise = 140;                           // scene: canvas units it floats up
    int fragmentWorth = 3;                      // scene: the points a fragment shows

    void onStart() override;
    void eachFrame() override;

private:
    struct Live {
        feel::Timeline timeline;
        float baseY = 0;
    };
    static long long countIn(const engine::Ref<engine::UIText>& text);
    void pop(const std::string& caption, engine::Color color, float offsetX);
    void animate(std::size_t slot);

    long long points_ = 0, fragments_ = 0;
    std::vector<Live> live_;
    std::size_t next_ = 0;
};

}  // namespace game
