// dropshaft-scenegen: writes every scene file of the game from the design tables.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Scenes.h"
#include "Version.h"

namespace {

// The stream is a parameter because requested help goes to stdout and a wrong command line gets it
// on stderr.
void usage(std::FILE* to) {
    std::fputs("usage: dropshaft-scenegen OUTDIR\n"
               "       dropshaft-scenegen --check DIR\n"
               "Writes the scene catalog, the menu and the fifty levels into OUTDIR (normally\n"
               "assets/scenes), or, with --check, compares them with the files in DIR and\n"
               "names every file that differs.\n"
               "  --help     this text\n"
               "  --version  print the version\n",
               to);
}

// Binary mode compares the exact bytes, line endings included. A file that cannot be opened counts
// as different, so write() creates it.
bool sameAsFile(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str() == text;
}

int write(const std::filesystem::path& dir, const std::vector<scenegen::GeneratedFile>& files) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& f : files) {
        const auto path = dir / f.name;
        // Leaving equal files alone keeps their modification times.
        if (sameAsFile(path, f.text)) continue;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << f.text;
        // A failed open also shows up here, since the stream stays in its failed state. Files
        // written before the failure remain.
        if (!out.flush()) {
            std::fprintf(stderr, "scenegen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::fprintf(stderr, "scenegen: wrote %s\n", path.c_str());
    }
    return 0;
}

// Goes on after a difference so that one run names them all.
int check(const std::filesystem::path& dir, const std::vector<scenegen::GeneratedFile>& files) {
    int differing = 0;
    for (const auto& f : files)
        if (!sameAsFile(dir / f.name, f.text)) {
            std::fprintf(stderr, "scenegen: %s differs from the generated scene\n", (dir / f.name).c_str());
            ++differing;
        }
    if (differing == 0) std::fprintf(stderr, "scenegen: all %zu files match\n", files.size());
    return differing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (dropshaft::printedVersion(argc, argv, "dropshaft-scenegen")) return 0;
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        usage(stdout);
        return 0;
    }
    const bool checking = argc == 3 && !std::strcmp(argv[1], "--check");
    // A lone argument starting with a dash is refused, so a mistyped option, or --check without
    // its directory, does not become an output directory.
    if (!checking && (argc != 2 || argv[1][0] == '-')) {
        usage(stderr);
        return 2;
    }
    try {
        // Everything is generated before the disk is touched, so an exception from a scene leaves
        // the existing files unchanged.
        const auto files = scenegen::generateAll(true);
        return checking ? check(argv[2], files) : write(argv[1], files);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenegen: %s\n", e.what());
        return 1;
    }
}
