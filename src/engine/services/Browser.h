#pragma once
#include <string>
#include <vector>

namespace engine {

// Opens web addresses. The window opens them with the system's opener (no shell);
// the headless one records them.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const std::string& url) = 0;
};

class RecordingBrowser : public Browser {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

}  // namespace engine
