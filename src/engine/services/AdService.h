#pragma once
// AdService: the video advertising service as the game sees it. Results reach the callback
// on the game thread (the runtime delivers them at the start of a frame).
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdService {
public:
    using Callback = std::function<void(ShowResult)>;
    virtual ~AdService() = default;
    virtual void initialise(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) = 0;
    virtual void show(const std::string& placement, Callback onResult) = 0;
    // Called by the runtime once per frame on the game thread: delivers finished shows.
    virtual void deliver() = 0;
};

// The headless service: ready or not as set, every show ends with the set result at the
// next delivery. Records what it was asked.
class ScriptedAds : public AdService {
public:
    void initialise(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) override;
    void show(const std::string& placement, Callback onResult) override;
    void deliver() override;

    bool ready = true;
    ShowResult result = ShowResult::Finished;
    int initialiseCount = 0;
    int showCount = 0;
    std::string gameId;
    bool testMode = false;

private:
    std::vector<Callback> pending_;
};

}  // namespace engine
