#pragma once
// dontDestroyMusic: keeps one music object alive across scene loads. The first scene with
// a music object keeps it; a later scene that brings its own music object ends its wake
// with the second object of the "Music" list destroyed, so one music object remains.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"

namespace game {

class dontDestroyMusic : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::GameObject> music;  // scene: the music object to keep
    std::vector<engine::Ref<engine::GameObject>> musicObj;  // the objects tagged "Music" at wake
    int countMusic = 0;  // the number of entries in musicObj

    void onWake() override;
};

}  // namespace game
