/*
 * Runs a tool of the build tree through the shell and gathers what it prints before asking how it
 * ended; when the pipe cannot be opened, status stays -1 and output empty.
 */
#include "support/Tools.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace support {

ToolRun runTool(const std::string& name, const std::string& arguments) {
    namespace fs = std::filesystem;
    const fs::path tool = fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / name;
    ToolRun r;
    FILE* pipe = ::popen((tool.string() + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace support
