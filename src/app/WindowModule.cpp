/*
 * Finds the window module on disk, loads it with dlopen and calls its factory function for the
 * device. The first candidate path that exists decides the outcome: if that file fails to load or
 * lacks the factory symbol, create() stops with an error and tries no further path.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>

namespace app {

namespace {

// Follows the /proc/self/exe link, so the result does not depend on the working directory unless
// the link cannot be read.
std::string executableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : exe.parent_path().string();
}

}  // namespace

std::vector<std::string> WindowModule::candidates(const std::string& folder) {
    return {folder + "/lib/dropshaft/" + fileName, folder + "/../lib/dropshaft/" + fileName};
}

std::unique_ptr<device::WindowDevice> WindowModule::create(engine::Log& log, std::string* error) {
    std::string tried;
    for (const std::string& path : candidates(executableFolder())) {
        std::error_code missing;
        // With an error code this check does not throw; a path that cannot be examined counts as
        // missing.
        if (!std::filesystem::exists(path, missing)) {
            tried += (tried.empty() ? "" : ", ") + path;
            continue;
        }
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            *error = "cannot load " + path + ": " + (why ? why : "unknown error");
            return nullptr;
        }
        auto* create = reinterpret_cast<device::CreateWindowDevice*>(dlsym(handle, device::createWindowDeviceSymbol));
        if (!create) {
            *error = path + " has no " + device::createWindowDeviceSymbol;
            return nullptr;
        }
        return std::unique_ptr<device::WindowDevice>(create(log));
    }
    *error = std::string("the window device ") + fileName + " is not installed (looked for " + tried + "); --headless plays without a window";
    return nullptr;
}

}  // namespace app
