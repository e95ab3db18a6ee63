#pragma once
// A temporary folder for one fuzz target's files, removed when the target exits. It sits in
// memory (/dev/shm) where there is one, so that the flushes of every save cost nothing and
// the fuzzer runs at the speed of the code under test, not of the disk.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline std::string tempFolder(const std::string& name) {
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / ("dropshaft-fuzz-" + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    static std::string removeAtExit;
    removeAtExit = pattern;
    std::atexit([] { std::filesystem::remove_all(removeAtExit); });
    return pattern;
}

}  // namespace fuzz
