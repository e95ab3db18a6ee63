#pragma once
// Loads the window device's module (dropshaft-window.so, with SDL and GL behind it) when a
// window is opened, so the headless game carries none of those libraries. The module is
// looked for beside the executable's own location: BIN/lib/dropshaft/ in the build folder,
// BIN/../lib/dropshaft/ in an installed tree. When that location cannot be known (no
// /proc, and a program started by a relative name), only the configured module folder
// (DROPSHAFT_MODULE_FOLDER, PREFIX/lib/dropshaft by default) is tried, never the current
// folder. Once loaded it stays for the rest of the
// process: the device it made may be in use until the very end.
#include <memory>
#include <string>
#include <vector>

#include "device/window/WindowDevice.h"

namespace app {

class WindowModule {
public:
    static constexpr const char* fileName = "dropshaft-window.so";

    // The places the module is looked for, in order, for an executable in this folder.
    static std::vector<std::string> candidates(const std::string& executableFolder);
    // Loads the module and makes a device; nullptr with *error naming what failed.
    static std::unique_ptr<device::WindowDevice> create(engine::Log& log, std::string* error);
};

}  // namespace app
