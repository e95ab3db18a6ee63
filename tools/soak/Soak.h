#pragma once
// Soak: the game headless for as many frames as asked, assembled as the application
// assembles it, a Monkey at the controls. It counts scenes loaded, landings
// and crashes, keeps every distinct warning the game logs, and reads the process's resident
// memory.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "device/headless/Headless.h"
#include "game/assembly/Game.h"
#include "soak/Monkey.h"

namespace soak {

struct Figures {
    std::uint64_t frames = 0;
    std::uint64_t scenes = 0;  // scenes installed, the first one included
    Tally tally;
    std::uint64_t warnings = 0;
    std::size_t residentBytes = 0;
};

// The process's resident set size, from /proc/self/statm (0 where it cannot be read).
std::size_t residentBytes();

class Soak {
public:
    // Saves and settings go to dataDir, which must exist.
    Soak(const engine::SceneCatalog& catalog, const std::string& dataDir, std::uint32_t seed);
    ~Soak();

    // Loads the menu; false (with the loader's line in *error) when it does not load.
    bool start(std::string* error);
    // Runs frames, calling report every `every` frames.
    void run(std::uint64_t frames, std::uint64_t every, const std::function<void(const Figures&)>& report);
    Figures figures() const;
    // Each distinct warning line and how often it came.
    const std::map<std::string, std::uint64_t>& warnings() const { return warnings_; }

private:
    static constexpr std::size_t maxDistinctWarnings = 100;
    void readLog();

    device::Headless device_;
    game::Game game_;
    std::unique_ptr<Monkey> monkey_;
    std::uint64_t frames_ = 0;
    std::uint64_t scenes_ = 0;
    std::uint64_t warningCount_ = 0;
    std::map<std::string, std::uint64_t> warnings_;
};

}  // namespace soak
