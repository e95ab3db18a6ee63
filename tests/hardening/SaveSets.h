#pragma once
// The five save files written through the game's own savers from the game's own components,
// with value sets numbered k: every field of every record follows from k, so a file that
// loads can be checked as one whole record of one value set, never a mix of two.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/headless/Headless.h"
#include "engine/core/GameObject.h"
#include "game/ads/Adcaller.h"
#include "game/assembly/Game.h"
#include "game/progress/SaveAds.h"
#include "game/progress/SaveCoins.h"
#include "game/progress/SaveLevels.h"
#include "game/progress/SavePoints.h"
#include "game/progress/SaveSprite.h"
#include "game/progress/levels.h"
#include "game/scoring/gameCoins.h"
#include "game/scoring/points.h"
#include "game/sprites/playerSprite.h"

namespace hardening {

inline game::DataCoins coinsFor(int k) {
    game::DataCoins r;
    for (std::size_t i = 0; i < r.buysprite.size(); ++i) r.buysprite[i] = (k >> (i % 16)) & 1;
    r.playerCoins = k;
    for (std::size_t i = 0; i < r.alreadyPlayed.size(); ++i) r.alreadyPlayed[i] = (k + i) % 3 == 0;
    r.multiplicate = k % 7;
    return r;
}

inline game::DataPoints pointsFor(int k) {
    game::DataPoints r;
    r.multiplicatePoints = k;
    for (std::size_t i = 0; i < r.playerTotalPoints.size(); ++i) r.playerTotalPoints[i] = k + 7 * static_cast<int>(i);
    return r;
}

inline game::DataLevels levelsFor(int k) {
    game::DataLevels r;
    r.playerLevelNow = k;
    for (std::size_t i = 0; i < r.levelCompleted.size(); ++i) r.levelCompleted[i] = (k + i) % 2 == 0;
    return r;
}

inline game::DataSprite spriteFor(int k) {
    game::DataSprite r;
    r.selectedSprite[k % r.selectedSprite.size()] = true;
    return r;
}

inline game::DataAds adsFor(int k) { return game::DataAds{k}; }

// A headless runtime on a data folder, with no scene: enough for the savers.
struct SaveWorld {
    explicit SaveWorld(const std::string& dataDir) : game({dataDir, "", false}), runtime(game.start(device.services())) {}
    device::Headless device;
    game::Game game;
    engine::Runtime& runtime;
};

// The game's five saving components on one object that is in no scene (no hook runs): the
// savers read only their public fields and their runtime.
class Savers {
public:
    explicit Savers(engine::Runtime& runtime)
        : holder_(std::make_shared<engine::GameObject>(runtime, "Savers", "Untagged")),
          coins_(holder_->add<game::gameCoins>()),
          points_(holder_->add<game::points>()),
          levels_(holder_->add<game::levels>()),
          sprite_(holder_->add<game::playerSprite>()),
          ads_(holder_->add<game::Adcaller>()) {}

    void set(int k) {
        const auto c = coinsFor(k);
        for (std::size_t i = 0; i < c.buysprite.size(); ++i) coins_.buysprite[i] = c.buysprite[i];
        coins_.playerCoins = c.playerCoins;
        for (std::size_t i = 0; i < c.alreadyPlayed.size(); ++i) coins_.alreadyPlayed[i] = c.alreadyPlayed[i];
        coins_.multiplicate = c.multiplicate;
        const auto p = pointsFor(k);
        points_.multiplicatePoints = p.multiplicatePoints;
        for (std::size_t i = 0; i < p.playerTotalPoints.size(); ++i) points_.playerTotalPoints[i] = p.playerTotalPoints[i];
        const auto l = levelsFor(k);
        levels_.playerLevelNow = l.playerLevelNow;
        for (std::size_t i = 0; i < l.levelCompleted.size(); ++i) levels_.levelCompleted[i] = l.levelCompleted[i];
        const auto s = spriteFor(k);
        for (std::size_t i = 0; i < s.selectedSprite.size(); ++i) sprite_.selectedSprite[i] = s.selectedSprite[i];
        ads_.numAnuncio = adsFor(k).numAnuncio;
    }

    // One saver: 0 coins, 1 points, 2 levels, 3 sprite, 4 ads.
    void save(int saver) {
        switch (saver) {
            case 0: game::SaveCoins::SavePlayer(coins_); break;
            case 1: game::SavePoints::SavePlayer(points_); break;
            case 2: game::SaveLevels::SavePlayer(levels_); break;
            case 3: game::SaveSprite::SavePlayer(sprite_); break;
            default: game::SaveAds::SavePlayer(ads_); break;
        }
    }

    // Each saver in turn; the callback sees which one is about to write.
    void saveAll(const std::function<void(int)>& before = {}) {
        for (int saver = 0; saver < 5; ++saver) {
            if (before) before(saver);
            save(saver);
        }
    }

private:
    std::shared_ptr<engine::GameObject> holder_;
    game::gameCoins& coins_;
    game::points& points_;
    game::levels& levels_;
    game::playerSprite& sprite_;
    game::Adcaller& ads_;
};

inline constexpr const char* saveNames[] = {"coins", "points", "levels", "sprite", "ads"};

inline std::string filePath(engine::Runtime& runtime, int saver) {
    switch (saver) {
        case 0: return game::SaveCoins::path(runtime);
        case 1: return game::SavePoints::path(runtime);
        case 2: return game::SaveLevels::path(runtime);
        case 3: return game::SaveSprite::path(runtime);
        default: return game::SaveAds::path(runtime);
    }
}

template <class R>
bool sameRecord(const std::optional<R>& loaded, const R& expected) {
    return loaded && game::recordToObject(*loaded) == game::recordToObject(expected);
}

// The value set the saver's file holds, or nullopt when it is missing, unreadable or not
// exactly one of the numbered sets.
inline std::optional<int> loadedSet(engine::Runtime& runtime, int saver) {
    try {
        switch (saver) {
            case 0: {
                const auto r = game::SaveCoins::LoadPlayer(runtime);
                if (r && sameRecord(r, coinsFor(r->playerCoins))) return r->playerCoins;
                return std::nullopt;
            }
            case 1: {
                const auto r = game::SavePoints::LoadPlayer(runtime);
                if (r && sameRecord(r, pointsFor(r->multiplicatePoints))) return r->multiplicatePoints;
                return std::nullopt;
            }
            case 2: {
                const auto r = game::SaveLevels::LoadPlayer(runtime);
                if (r && sameRecord(r, levelsFor(r->playerLevelNow))) return r->playerLevelNow;
                return std::nullopt;
            }
            case 3: {
                const auto r = game::SaveSprite::LoadPlayer(runtime);
                if (!r) return std::nullopt;
                for (int k = 0; k < static_cast<int>(r->selectedSprite.size()); ++k)
                    if (sameRecord(r, spriteFor(k))) return k;
                return std::nullopt;
            }
            default: {
                const auto r = game::SaveAds::LoadPlayer(runtime);
                if (r) return r->numAnuncio;
                return std::nullopt;
            }
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Whether the saver's file holds value set k (the sprite file keeps k modulo its length).
inline bool holdsSet(engine::Runtime& runtime, int saver, int k) {
    const auto loaded = loadedSet(runtime, saver);
    return loaded && (saver == 3 ? *loaded == k % 26 : *loaded == k);
}

// Files in the folder other than the five save files (temporary files left behind).
inline int strayFiles(engine::Runtime& runtime) {
    int stray = 0;
    for (const auto& entry : std::filesystem::directory_iterator(runtime.dataFolder().path())) {
        bool known = false;
        for (int s = 0; s < 5; ++s) known = known || entry.path() == filePath(runtime, s);
        stray += known ? 0 : 1;
    }
    return stray;
}

// Runs body in a child process and returns what it returned ("" for success), or why the
// child did not finish.
inline std::string inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "cannot make a pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "cannot fork";
    if (pid == 0) {
        ::close(fds[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("the child threw: ") + e.what();
        }
        for (std::size_t done = 0; done < report.size();) {
            const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "the child died (status " + std::to_string(status) + ")";
    return report;
}

}  // namespace hardening
