#pragma once
// Adcaller: on the ball of a level, counts crashes into obstacles across runs and launches
// (in the ads save file) and requests a video advertisement at every third.
#include <cstdint>
#include <string>

#include "engine/BuildSettings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/ClassInfo.h"
#include "engine/services/AdService.h"

namespace game {

class Adcaller : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    std::string adid = engine::build::adGameIdentifier;  // the advertising game identifier
    std::string videoad = "rewardedVideo";               // the video's placement
    std::int32_t numAnuncio = 0;                         // scene: crashes counted since the last clear

    void onWake() override;
    void onStart() override;
    void onContact(engine::GameObject& other) override;

    void AdsShower();
    void OnAdsFinished(engine::ShowResult result);
};

}  // namespace game
