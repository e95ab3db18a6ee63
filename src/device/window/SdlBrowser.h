#pragma once
#include "engine/services/Browser.h"
#include "engine/services/Log.h"

namespace device {

// Opens web addresses with the system's opener through SDL (no shell). Only http and https
// addresses are handed over.
class SdlBrowser : public engine::Browser {
public:
    explicit SdlBrowser(engine::Log& log) : log_(log) {}
    void open(const std::string& url) override;

private:
    engine::Log& log_;
};

}  // namespace device
