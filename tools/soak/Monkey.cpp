/*
 * Plays the game by random draws. Before a frame, act chooses the input, and after a load
 * sceneLoaded clears what was known of the old scene. Both share wait_: act counts it down and
 * gathers the reachable elements only once it has run out, so the menu and level branches get an
 * empty list until then. The draws come from one seeded generator, so adding, dropping or
 * reordering one changes everything that follows.
 */
#include "soak/Monkey.h"

#include <array>

#include "game/assembly/Vocabulary.h"
#include "game/ball/player.h"

namespace soak {

namespace {

constexpr std::array<const char*, 4> keys{"w", "a", "s", "d"};

// A name shorter than the prefix compares unequal, so it needs no length check.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

Monkey::Monkey(engine::Runtime& runtime, engine::ScriptedAds& ads, std::vector<std::string> levels, std::uint32_t seed)
    : runtime_(runtime), ads_(ads), levels_(std::move(levels)), random_(seed), touch_(runtime) {}

float Monkey::frameTime() {
    if (chance(0.03)) return std::uniform_real_distribution<float>(0.004f, 0.12f)(random_);
    return 1.0f / 60.0f;
}

void Monkey::sceneLoaded() {
    touch_.letGoOfStick();
    ball_ = runtime_.findActive(game::names::Player);
    ended_ = false;
    wait_ = between(5, 40);
    menuTaps_ = 0;
    sceneFrames_ = 0;
    ++tally_.visited[runtime_.activeSceneName()];
    // The round moves on only when the scene that arrived is its target. The empty check comes
    // first because target() takes a remainder by the list's size.
    if (!levels_.empty() && runtime_.activeSceneName() == target()) ++next_;
    // The advertising service answers differently from scene to scene.
    ads_.ready = chance(0.8);
    ads_.result = static_cast<engine::ShowResult>(between(0, 2));
}

void Monkey::act() {
    ++sceneFrames_;
    // The pending check keeps one stuck scene from being counted again while its load waits.
    if (sceneFrames_ > framesBeforeStuck && !runtime_.sceneLoadPending()) {
        ++tally_.stuck;
        runtime_.loadScene(game::scenes::Menu);
        return;
    }
    touch_.refresh();
    std::vector<engine::GameObject*> reach;
    // A wait of 5 gives four calls without a tap and a choice on the fifth.
    if (--wait_ <= 0) reach = touch_.reachable();
    if (runtime_.activeSceneName() == game::scenes::Menu)
        inMenu(reach);
    else
        inLevel(reach);
}

void Monkey::inMenu(std::vector<engine::GameObject*>& reach) {
    if (wait_ > 0 || runtime_.sceneLoadPending()) return;
    wait_ = between(5, 40);
    if (levels_.empty()) return;
    if (menuTaps_ >= menuTapsBeforeShortcut) {
        ++tally_.directLoads;
        runtime_.loadScene(target());
        return;
    }
    // The most direct step wins: the target's own button, then a first choice, then in 35 of 100
    // cases a detour, and only then the way through the tiers and panels.
    engine::GameObject* choice = named(reach, target());
    if (!choice) choice = startingWith(reach, "FirstChoice");
    if (!choice && chance(0.35)) choice = weighted(reach);
    if (!choice) choice = startingWith(reach, "TierButton");
    if (!choice) choice = named(reach, "LevelsButton");
    if (!choice) choice = startingWith(reach, "Back");
    if (!choice) choice = weighted(reach);
    if (choice) tap(*choice);
    // Counts even when nothing was in reach, so a menu with no way on still ends in the direct
    // load.
    ++menuTaps_;
}

void Monkey::inLevel(std::vector<engine::GameObject*>& reach) {
    // Runs before the wait is tested: an ending seen now sets a new wait, which cancels a tap due
    // this frame.
    watchForEnding();
    fidget();
    if (wait_ > 0 || runtime_.sceneLoadPending()) return;
    wait_ = ended_ ? between(20, 150) : between(30, 150);
    if (engine::GameObject* choice = weighted(reach)) tap(*choice);
}

// The run's ending shows as the ball's flags, set on the contact that ends it.
void Monkey::watchForEnding() {
    if (ended_) return;
    const engine::GameObject* ball = ball_.tryGet();
    const auto* controller = ball ? ball->find<game::player>() : nullptr;
    if (!controller) return;
    // The landing is tested first, so a run with both flags set counts as a landing.
    if (controller->levelFinish) ++tally_.landings;
    else if (controller->gameOver) ++tally_.crashes;
    else return;
    ended_ = true;
    wait_ = between(20, 150);
}

void Monkey::fidget() {
    if (chance(1.0 / 20)) {
        if (chance(0.25))
            touch_.letGoOfStick();
        else {
            std::uniform_real_distribution<float> axis(-1.0f, 1.0f);
            // Two declarations fix the order of the draws; as arguments of one call their order
            // would be unspecified.
            const float h = axis(random_), v = axis(random_);
            touch_.steer(h, v);
        }
    }
    if (chance(1.0 / 45)) {
        const char* key = keys[static_cast<std::size_t>(between(0, keys.size() - 1))];
        // Each draw flips the key, so it stays held until a later draw picks it again.
        runtime_.input().setKey(key, !runtime_.keyHeld(key));
    }
}

void Monkey::tap(engine::GameObject& object) {
    ++tally_.taps;
    ++tally_.tapped[object.name()];
    touch_.tap(object);
}

engine::GameObject* Monkey::named(const std::vector<engine::GameObject*>& reach, const std::string& name) const {
    for (engine::GameObject* o : reach)
        if (o->name() == name) return o;
    return nullptr;
}

engine::GameObject* Monkey::startingWith(const std::vector<engine::GameObject*>& reach, const std::string& prefix) {
    std::vector<engine::GameObject*> some;
    for (engine::GameObject* o : reach)
        if (startsWith(o->name(), prefix)) some.push_back(o);
    if (some.empty()) return nullptr;
    return some[static_cast<std::size_t>(between(0, static_cast<int>(some.size()) - 1))];
}

// Any button in reach; resuming a pause and going on to the next level come up more often,
// so most runs are played to their end and the round moves through the levels.
engine::GameObject* Monkey::weighted(const std::vector<engine::GameObject*>& reach) {
    std::vector<double> weights;
    for (const engine::GameObject* o : reach)
        weights.push_back(o->name() == "ResumeButton" ? 6.0 : o->name() == "NextButton" ? 3.0 : 1.0);
    // An empty distribution would still yield index 0, outside the empty list. With ResumeButton
    // and two plain buttons the weights are 6, 1 and 1, so resuming comes up 75% of the time.
    if (weights.empty()) return nullptr;
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return reach[pick(random_)];
}

}  // namespace soak
