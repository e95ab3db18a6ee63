#include "app/WindowModule.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <filesystem>
#include <optional>

namespace app {

namespace {

// The folder of the running executable: from /proc/self/exe, else from the absolute path
// it was started by. Never the current folder, where anyone may have put a module.
std::optional<std::string> executableFolder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return exe.parent_path().string();
    const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (started && started[0] == '/') return std::filesystem::path(started).parent_path().string();
    return std::nullopt;
}

// Beside the executable when its folder is known, else only in the folder the build was
// configured to install the module to.
std::vector<std::string> places() {
    if (const auto folder = executableFolder()) return WindowModule::candidates(*folder);
    return {std::string(DROPSHAFT_MODULE_FOLDER) + "/" + WindowModule::fileName};
}

}  // namespace

std::vector<std::string> WindowModule::candidates(const std::string& folder) {
    return {folder + "/lib/dropshaft/" + fileName, folder + "/../lib/dropshaft/" + fileName};
}

std::unique_ptr<device::WindowDevice> WindowModule::create(engine::Log& log, std::string* error) {
    std::string tried;
    for (const std::string& path : places()) {
        std::error_code missing;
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
