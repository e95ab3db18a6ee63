// The soak tool stays working: a short run plays the menu and a level and ends cleanly.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/Tools.h"

namespace {

support::ToolRun run(const std::string& arguments) { return support::runTool("dropshaft-soak", arguments); }

TEST(Soak, AShortRunPlaysTheMenuAndLevelsAndEnds) {
    const support::ToolRun r = run("--frames 3000 --every 1000 --seed 2");
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch m;
    // The scene count is captured as m[1]. The match points into r.output, so r has to outlive m.
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(soak: end +frames 3000 +scenes (\d+))"))) << r.output;
    EXPECT_GE(std::stoi(m[1]), 2) << "no level was loaded from the menu:\n" << r.output;
    // With a report every 1000 frames, frame 2000 falls inside the run; the trailing space keeps
    // 20000 from matching.
    EXPECT_NE(r.output.find("soak: frames 2000 "), std::string::npos) << r.output;
}

TEST(Soak, ABadCommandLineIsRefusedWithTheUsage) {
    // One option without its value, one whose value is no number, and one unknown option.
    for (const char* arguments : {"--frames", "--frames lots", "--colour red"}) {
        const support::ToolRun r = run(arguments);
        EXPECT_EQ(r.status, 2) << arguments;
        EXPECT_NE(r.output.find("Usage: dropshaft-soak"), std::string::npos) << arguments;
    }
}

}  // namespace
