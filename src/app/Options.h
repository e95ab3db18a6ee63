#pragma once
// The command line of dropshaft.
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene = "Menu";
    int frames = 0;             // 0: until the window closes (headless: 600)
    float dt = 1.0f / 60.0f;    // headless frame time; with --screenshot also the window's
    bool dtGiven = false;
    std::string dataDir;
    std::string configDir;
    std::string assetsDir;
    std::string screenshot;
    std::string sceneFile;
    std::string replay;         // a route file: its scene, fed with its inputs at its dt
    std::string exportProgress; // write the progress file and exit
    std::string importProgress; // read the progress file into the folders and exit
    bool fullscreen = false;
    int width = 0;              // --size; 0 x 0: the window's own choice
    int height = 0;
};

// Parses argv; on a bad command line returns nullopt and sets *error.
std::optional<Options> parseOptions(int argc, char** argv, std::string* error);
const char* usage();

}  // namespace app
