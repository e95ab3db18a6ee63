#pragma once
// Monkey: a restless player for the soak. In the menu it heads for the next level of its
// round through the catalog (the levels panel, a tier, the level's button) with random
// detours through the other panels; a level it cannot reach by the menu (still locked) it
// loads directly. In a level it drags the joystick about, holds and lets go of the W, A, S,
// D keys, and taps what is in reach (jump, pause, resume, 2X, the view), then takes the
// run's ending: after a landing or a crash it taps one of the panel's buttons.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/services/AdService.h"
#include "soak/Touch.h"

namespace soak {

struct Tally {
    std::uint64_t landings = 0;
    std::uint64_t crashes = 0;
    std::uint64_t taps = 0;
    std::uint64_t directLoads = 0;  // levels loaded without the menu (locked ones)
    std::uint64_t stuck = 0;        // scenes left after too long without an ending
    std::map<std::string, std::uint64_t> tapped;   // by button name
    std::map<std::string, std::uint64_t> visited;  // scenes installed, by name
};

class Monkey {
public:
    Monkey(engine::Runtime& runtime, engine::ScriptedAds& ads, std::vector<std::string> levels, std::uint32_t seed);

    // Chooses this frame's input. Call before each frame.
    void act();
    // The length of the coming frame: mostly a 60 Hz frame, now and then a hitch.
    float frameTime();
    // A new scene has been installed: its objects are new, and so is the plan.
    void sceneLoaded();
    const Tally& tally() const { return tally_; }

private:
    static constexpr int menuTapsBeforeShortcut = 24;
    static constexpr int framesBeforeStuck = 20000;

    void inMenu(std::vector<engine::GameObject*>& reach);
    void inLevel(std::vector<engine::GameObject*>& reach);
    void fidget();
    void watchForEnding();
    void tap(engine::GameObject& object);
    engine::GameObject* named(const std::vector<engine::GameObject*>& reach, const std::string& name) const;
    engine::GameObject* startingWith(const std::vector<engine::GameObject*>& reach, const std::string& prefix);
    engine::GameObject* weighted(const std::vector<engine::GameObject*>& reach);
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    const std::string& target() const { return levels_[next_ % levels_.size()]; }

    engine::Runtime& runtime_;
    engine::ScriptedAds& ads_;
    std::vector<std::string> levels_;
    std::size_t next_ = 0;  // the round's next level
    std::mt19937 random_;
    Touch touch_;
    Tally tally_;

    engine::Ref<engine::GameObject> ball_;
    bool ended_ = false;
    int wait_ = 0;          // frames until the next tap
    int menuTaps_ = 0;      // taps in this visit of the menu
    int sceneFrames_ = 0;
};

}  // namespace soak
