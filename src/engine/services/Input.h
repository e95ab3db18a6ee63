#pragma once
#include <set>
#include <string>

namespace engine {

// Keys held in this frame, by name ("w", "a", "s", "d", "escape"), fed by the device or a test.
class Input {
public:
    bool keyHeld(std::string_view key) const { return held_.find(key) != held_.end(); }
    void setKey(const std::string& key, bool held) {
        if (held) held_.insert(key); else held_.erase(key);
    }
    void releaseAll() { held_.clear(); }

private:
    std::set<std::string, std::less<>> held_;
};

}  // namespace engine
