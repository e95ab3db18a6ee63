#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class UIRect;
class UIImage;
class UIText;

// Holds named bool parameters (for example "ExitAnim") and plays the clips the scene gives
// it. A clip follows one parameter: while it is true the clip runs forward to its end, while
// it is false back to its start, at one duration for the whole way. On the way it slides
// the object's UI rect by up to (moveX, moveY) canvas units and brings the alpha of every
// picture and text of the object and its descendants to `fade` times its own, easing out.
// At its start the clip leaves everything as it found it.
class Animator : public Component {
public:
    struct Clip {
        std::string parameter;
        float duration = 0.5f;      // seconds from start to end
        float moveX = 0, moveY = 0;  // rect offset at the end
        float fade = 1;             // alpha factor at the end
    };

    const std::string& className() const override;
    void eachFrame() override;

    bool getBool(const std::string& name) const;
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    const std::map<std::string, bool>& bools() const { return bools_; }

    static constexpr float minimumDuration = 0.001f;
    void addClip(const Clip& clip);
    // How far the clip has run, 0 (start) to 1 (end).
    float progress(std::size_t clip) const;

private:
    // What a clip changes, as it was when the clip left its start.
    struct Origin {
        Ref<UIRect> rect;
        float x = 0, y = 0;
        std::vector<std::pair<Ref<UIImage>, float>> images;
        std::vector<std::pair<Ref<UIText>, float>> texts;
    };
    struct Playing {
        Clip clip;
        float time = 0;
        Origin origin;
    };
    Origin capture() const;
    static void apply(const Playing& p);

    std::map<std::string, bool> bools_;
    std::vector<Playing> clips_;
};

}  // namespace engine
