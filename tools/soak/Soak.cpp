/*
 * Runs the game frame by frame under the monkey's input and gathers the figures. The frame
 * observer raises scenes_ when a load is pending, and run compares that count across the frame to
 * tell the monkey about the new scene before its next act. Call start before run, since it loads
 * the menu and sets the monkey's first plan.
 */
#include "soak/Soak.h"

#include <unistd.h>

#include <fstream>

#include "game/assembly/Vocabulary.h"

namespace soak {

namespace {

// The catalog's level scenes in play order.
std::vector<std::string> levelsOf(const engine::SceneCatalog& catalog) {
    std::vector<std::string> levels;
    for (int n = game::scenes::firstLevel; n <= game::scenes::lastLevel; ++n)
        if (catalog.has(game::scenes::level(n))) levels.push_back(game::scenes::level(n));
    return levels;
}

}  // namespace

std::size_t residentBytes() {
    // The first two fields count pages: 2500 resident pages of 4096 bytes give 10240000 bytes.
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

Soak::Soak(const engine::SceneCatalog& catalog, const std::string& dataDir, std::uint32_t seed)
    : game_({dataDir, dataDir, false}, catalog) {
    engine::Runtime& runtime = game_.start(device_.services());
    monkey_ = std::make_unique<Monkey>(runtime, device_.ads, levelsOf(catalog), seed);
    // The observer runs after the frame's hooks and before a requested load takes effect.
    runtime.setFrameObserver([this] {
        if (game_.runtime().sceneLoadPending()) ++scenes_;
    });
}

Soak::~Soak() {
    // Quits while the device, the game and the monkey still exist, as members are destroyed after
    // this body.
    game_.runtime().quit();
}

bool Soak::start(std::string* error) {
    if (!game_.runtime().loadSceneNow(game::scenes::Menu)) {
        *error = game_.log.lines().empty() ? "cannot load the menu" : game_.log.lines().back().text;
        return false;
    }
    // This load happens outside a frame, so it is counted here and not by the observer.
    ++scenes_;
    readLog();
    monkey_->sceneLoaded();
    return true;
}

void Soak::run(std::uint64_t frames, std::uint64_t every, const std::function<void(const Figures&)>& report) {
    for (std::uint64_t i = 0; i < frames; ++i) {
        monkey_->act();
        const std::uint64_t before = scenes_;
        game_.runtime().frame(monkey_->frameTime());
        ++frames_;
        if (scenes_ != before) monkey_->sceneLoaded();
        readLog();
        device_.browser.opened.clear();  // the rate button's pages, recorded by the headless browser
        // frames_ carries over between calls, so the reporting rhythm does too; an interval of 0
        // turns reports off.
        if (every && frames_ % every == 0) report(figures());
    }
}

void Soak::readLog() {
    for (const auto& line : game_.log.lines()) {
        if (line.level != engine::Log::Level::Warning) continue;
        ++warningCount_;
        auto it = warnings_.find(line.text);
        if (it != warnings_.end())
            ++it->second;
        else if (warnings_.size() < maxDistinctWarnings)
            warnings_.emplace(line.text, 1);
    }
    // Without this the next call would count the same lines again.
    game_.log.clear();
}

Figures Soak::figures() const {
    return {frames_, scenes_, monkey_->tally(), warningCount_, residentBytes()};
}

}  // namespace soak
