#pragma once
// The tools built beside the tests (BUILD/tools/NAME), run as a player or a script would:
// their standard output and error together, and how they exited.
#include <string>

namespace support {

struct ToolRun {
    int status = -1;  // the exit status; -1 when the tool did not exit by itself
    std::string output;
};

ToolRun runTool(const std::string& name, const std::string& arguments);

}  // namespace support
