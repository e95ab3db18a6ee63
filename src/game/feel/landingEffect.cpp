/*
 * Shows a word and a burst of sparks for the first floor contact. onContact asks
 * landing::paidFloor which floor counts, finds its look by tag and starts two timelines, which
 * eachFrame ages to fade the word and fly the sparks. onStart has to come first, because it sets
 * the durations and records the rest positions that animateSparks indexes.
 */
#include "game/feel/landingEffect.h"

#include <cmath>
#include <numbers>

#include "engine/core/Platform.h"
#include "engine/ui/UIRect.h"
#include "game/assembly/Vocabulary.h"
#include "game/ball/Landing.h"

namespace game {

namespace {

struct FloorLook {
    const char* tag;
    const char* word;
    engine::Color color;
};
// Black's sparks are lifted a little off black so that they show on the dark panel.
constexpr FloorLook looks[] = {{tags::White, "PERFECT", {1, 1, 1, 1}},
                               {tags::Grey, "GOOD", {0.6f, 0.6f, 0.62f, 1}},
                               {tags::Black, "SAFE", {0.16f, 0.16f, 0.18f, 1}}};
constexpr float gravity = -900;  // canvas units per second squared
constexpr float flatness = 0.4f;  // the ring's height to its width: the sparks rise little

}  // namespace

const engine::ClassInfo& landingEffect::classInfo() {
    static const auto info = engine::ClassBuilder<landingEffect>("landingEffect")
        .field("grade", &landingEffect::grade)
        .field("sparks", &landingEffect::sparks)
        .field("burstTime", &landingEffect::burstTime)
        .field("burstSpeed", &landingEffect::burstSpeed)
        .field("gradeTime", &landingEffect::gradeTime)
        .build();
    return info;
}

const char* landingEffect::gradeOf(const std::string& floorTag) {
    for (const FloorLook& look : looks)
        if (floorTag == look.tag) return look.word;
    return "";
}

void landingEffect::onStart() {
    sparking_.setDuration(burstTime);
    grading_.setDuration(gradeTime);
    for (const auto& spark : sparks) {
        const auto* rect = spark->find<engine::UIRect>();
        // One entry per spark in the same order, so sparkRest_[i] belongs to sparks[i]. It is
        // saved because the animation overwrites the rect.
        sparkRest_.push_back({rect->x, rect->y, 0});
    }
}

void landingEffect::onContact(engine::GameObject& other) {
    if (landed_ || !landing::isFloor(other)) return;
    // Never cleared, so later floor contacts cannot restart the effect.
    landed_ = true;
    const engine::GameObject& floor = landing::paidFloor(gameObject(), other);
    // A floor tag without a row in looks would show neither word nor sparks, so looks has to cover
    // the tags isFloor accepts.
    for (const FloorLook& look : looks) {
        if (!floor.compareTag(look.tag)) continue;
        grade->setText(look.word);
        grade->gameObject().setActive(true);
        grading_.start();
        burst(look.color);
    }
}

void landingEffect::burst(engine::Color color) {
    for (const auto& spark : sparks) {
        spark->find<engine::UIText>()->color = color;
        spark->setActive(true);
    }
    sparking_.start();
}

void landingEffect::eachFrame() {
    const float dt = runtime().frameTime();
    grading_.advance(dt);
    sparking_.advance(dt);
    if (grading_.started() && !grading_.running()) grade->gameObject().setActive(false);
    // Progress is held below 0.8, short of the full fade, so the word is switched off before it
    // turns fully transparent.
    if (grading_.running()) grade->color.a = feel::fadeOut(grading_.progress() * 0.8f);
    animateSparks();
}

// The sparks leave the grade in a ring, each at its own speed, and fall as they fade.
void landingEffect::animateSparks() {
    if (!sparking_.started()) return;
    const bool flying = sparking_.running();
    const float t = sparking_.age(), fade = feel::fadeOut(sparking_.progress());
    const std::size_t n = sparks.size();
    for (std::size_t i = 0; i < n; ++i) {
        engine::GameObject& spark = *sparks[i];
        if (!flying) {
            spark.setActive(false);
            continue;
        }
        // Spreads the sparks evenly round the circle: eight of them would sit 45 degrees apart.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        // The remainder 0, 1 or 2 gives 0.6, 0.8 or 1.0 times burstSpeed, so neighbours separate.
        const float speed = burstSpeed * (0.6f + 0.4f * static_cast<float>(i % 3) / 2);
        auto* rect = spark.find<engine::UIRect>();
        rect->x = sparkRest_[i].x + speed * std::cos(angle) * t;
        // Worked out from the rest position and the age, not added up per frame, so the path does
        // not depend on the frame rate. After 0.2 seconds gravity has taken off 18 units.
        rect->y = sparkRest_[i].y + flatness * speed * std::sin(angle) * t + gravity * t * t / 2;
        spark.find<engine::UIText>()->color.a = fade;
    }
}

}  // namespace game
