#include "game/ads/Adcaller.h"

#include "engine/core/Platform.h"
#include "engine/physics/SphereCollider.h"
#include "game/assembly/Vocabulary.h"
#include "game/progress/SaveAds.h"
#include "game/progress/SaveFile.h"

namespace game {

namespace {
constexpr int crashesPerVideo = 3;  // the video comes at the 3rd, 6th, 9th ... crash
constexpr const char* rewardedPlacement = "rewardedVideo";
}  // namespace

const engine::ClassInfo& Adcaller::classInfo() {
    static const auto info = engine::ClassBuilder<Adcaller>("Adcaller")
        .field("numAnuncio", &Adcaller::numAnuncio)
        .build();
    return info;
}

// A counter that reached a video is cleared at the next wake, whatever became of the video,
// also when the ads file cannot be read (one warning, and the scene's counter goes on).
void Adcaller::onWake() {
    saveFile::loadIfPresent(*this, SaveAds::path(runtime()), [this] {
        if (const auto record = SaveAds::LoadPlayer(runtime())) numAnuncio = record->numAnuncio;
    });
    if (numAnuncio >= crashesPerVideo) numAnuncio = 0;
}

void Adcaller::onStart() { runtime().ads().initialise(adid, true); }

// The ball's collider goes off at the first obstacle, so a run counts one crash at most.
void Adcaller::onContact(engine::GameObject& other) {
    if (!other.compareTag(tags::Obstacle)) return;
    gameObject().findRef<engine::SphereCollider>()->setEnabled(false);
    numAnuncio += 1;
    SaveAds::SavePlayer(*this);
    if (numAnuncio >= crashesPerVideo) AdsShower();
}

// The service may answer after this component is gone (a scene load): the callback holds
// only a weak handle and then does nothing.
void Adcaller::AdsShower() {
    auto& ads = runtime().ads();
    if (!ads.isReady(videoad)) {
        runtime().log().info("Rewarded video is not ready at the moment! Please try again later!");
        return;
    }
    ads.show(videoad, [self = refAs<Adcaller>()](engine::ShowResult result) {
        const auto alive = self.weak().lock();
        if (!alive) return;
        alive->runtime().guarded(*alive, "OnAdsFinished", [&] { alive->OnAdsFinished(result); });
    });
}

void Adcaller::OnAdsFinished(engine::ShowResult result) {
    switch (result) {
    case engine::ShowResult::Failed:
        runtime().log().warning("The ad did not finish due to an error.");
        break;
    case engine::ShowResult::Finished:
        if (videoad != rewardedPlacement) break;
        runtime().log().info("Finished!");
        numAnuncio = 0;
        break;
    case engine::ShowResult::Skipped:
        break;
    }
}

}  // namespace game
