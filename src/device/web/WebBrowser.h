#pragma once
#include "engine/services/Browser.h"
#include "engine/services/Log.h"

namespace device {

// Opens web addresses in a new tab of the browser the game runs in. Only http and https
// addresses are opened; the new tab gets no handle back to the game's page.
class WebBrowser : public engine::Browser {
public:
    explicit WebBrowser(engine::Log& log) : log_(log) {}
    void open(const std::string& url) override;

private:
    engine::Log& log_;
};

}  // namespace device
