/*
 * Queues each show's callback until deliver() runs it with the result set at that moment.
 */
#include "engine/services/AdService.h"

namespace engine {

void ScriptedAds::initialise(const std::string& id, bool test) {
    ++initialiseCount;
    gameId = id;
    testMode = test;
}

bool ScriptedAds::isReady(const std::string&) { return ready; }

void ScriptedAds::show(const std::string&, Callback onResult) {
    ++showCount;
    pending_.push_back(std::move(onResult));
}

void ScriptedAds::deliver() {
    std::vector<Callback> due;
    // Emptied before the calls, so a callback that shows again waits for the next delivery.
    due.swap(pending_);
    for (auto& callback : due) callback(result);
}

}  // namespace engine
