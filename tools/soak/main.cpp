// dropshaft-soak: the game headless for a long run, a random player at the controls, to find
// crashes, sanitizer reports, leaks and memory that grows. Prints a progress line every
// 100000 frames and a summary at the end.
#include <stdlib.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "Version.h"
#include "app/AssetsFolder.h"
#include "engine/scene/SceneCatalog.h"
#include "soak/Soak.h"

namespace {

const char* usage =
    "Usage: dropshaft-soak [options]\n"
    "Plays the menu and every level of the catalog headless for a long run: taps the menu's\n"
    "buttons, steers with random joystick values and keys, jumps, pauses, resumes, takes\n"
    "every landing or crash and goes on.\n"
    "\n"
    "  --frames N       frames to run (default 1000000)\n"
    "  --seed S         seed of the random player (default 1)\n"
    "  --data-dir DIR   the folder for saves and settings (default: a new temporary folder,\n"
    "                   removed at the end)\n"
    "  --assets-dir DIR the folder with scenes/catalog.json (default: the installed game's or\n"
    "                   the sources')\n"
    "  --every N        frames between progress lines (default 100000)\n"
    "  --verbose        list at the end how often each scene loaded and each button was tapped\n"
    "  --help           show this text\n"
    "  --version        print the version\n";

// These defaults are repeated as plain text in the usage string above, so a change here needs the
// same change there.
struct Options {
    std::uint64_t frames = 1000000;
    std::uint32_t seed = 1;
    std::uint64_t every = 100000;
    // Empty stands for a temporary folder, so passing an empty value to --data-dir has the same
    // effect as leaving the option out.
    std::string dataDir;
    std::string assetsDir = app::defaultAssetsFolder(DROPSHAFT_SOURCE_DIR "/assets");
    bool help = false;
    bool verbose = false;
};

template <class T>
bool number(std::string_view s, T& out) {
    // The whole text must be consumed: "12x" stops at the x and fails, though out already holds
    // 12. Empty text fails too, as do a minus sign for the unsigned types used here and a value
    // too large for T, such as 5000000000 for the 32-bit seed.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Fills o from the command line and stops at the first mistake, with its text in error. A repeated
// option keeps its last value. Since main() looks at help only after parsing succeeds, a mistake
// anywhere on the line wins over --help.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "--verbose") {
            (arg == "--help" ? o.help : o.verbose) = true;
            continue;
        }
        // The two flags are done with by now, so anything left needs a following argument. When
        // there is none, the name decides the message: a known option lacks its value, anything
        // else is unknown.
        if (i + 1 >= argc) {
            error = arg == "--frames" || arg == "--seed" || arg == "--data-dir" || arg == "--assets-dir" || arg == "--every"
                        ? arg + " needs a value"
                        : "unknown option " + arg;
            return false;
        }
        // The next argument is taken whatever it looks like, so "--data-dir --verbose" names a
        // folder called --verbose.
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--frames") ok = number(value, o.frames);
        else if (arg == "--seed") ok = number(value, o.seed);
        else if (arg == "--every") ok = number(value, o.every);
        else if (arg == "--data-dir") o.dataDir = value;
        else if (arg == "--assets-dir") o.assetsDir = value;
        else {
            error = "unknown option " + arg;
            return false;
        }
        if (!ok) {
            error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    return true;
}

std::string temporaryFolder() {
    // mkdtemp creates the folder and writes its name over the six X's in place, so pattern holds
    // the real path when the call succeeds. An empty string reports failure to main().
    std::string pattern = (std::filesystem::temp_directory_path() / "dropshaft-soak-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The casts match %llu on platforms where the 64-bit type is unsigned long. Memory is shown in
// units of 1048576 bytes, so 52428800 prints as 50.0 MiB.
void print(const char* what, const soak::Figures& f, double seconds) {
    std::printf("%s frames %llu  scenes %llu  landings %llu  crashes %llu  rss %.1f MiB  %.1f s\n", what,
                static_cast<unsigned long long>(f.frames), static_cast<unsigned long long>(f.scenes),
                static_cast<unsigned long long>(f.tally.landings), static_cast<unsigned long long>(f.tally.crashes),
                static_cast<double>(f.residentBytes) / (1024.0 * 1024.0), seconds);
    // Flushing each line keeps the progress visible through a pipe and on record if the process
    // dies in a later frame.
    std::fflush(stdout);
}

}  // namespace

// Returns 0 after a finished run, 2 for a bad command line and 1 when the data folder, the catalog
// or the menu cannot be had. Warnings and stuck scenes are printed but leave the status at 0.
int main(int argc, char** argv) {
    if (dropshaft::printedVersion(argc, argv, "dropshaft-soak")) return 0;
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error)) {
        std::fprintf(stderr, "dropshaft-soak: %s\n%s", error.c_str(), usage);
        return 2;
    }
    if (options.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    // Noted before dataDir is filled in, because the cleanup at the end relies on it to leave a
    // folder named by the user alone.
    const bool temporary = options.dataDir.empty();
    if (temporary) options.dataDir = temporaryFolder();
    std::error_code made;
    // The error code keeps this call from throwing; the test below decides instead, so a folder
    // that already exists is accepted.
    std::filesystem::create_directories(options.dataDir, made);
    if (options.dataDir.empty() || !std::filesystem::is_directory(options.dataDir)) {
        std::fprintf(stderr, "dropshaft-soak: cannot make the data folder \"%s\"\n", options.dataDir.c_str());
        return 1;
    }
    // Declared outside the block below, so it outlives the Soak that is given a reference to it.
    engine::SceneCatalog catalog;
    const std::string problem = catalog.readCatalog(options.assetsDir + "/scenes/catalog.json");
    if (!problem.empty()) {
        std::fprintf(stderr, "dropshaft-soak: %s\n", problem.c_str());
        return 1;
    }

    int status = 0;
    {
        // The enclosing block ends this object's life, and with it the runtime, before the
        // temporary folder is removed.
        soak::Soak soak(catalog, options.dataDir, options.seed);
        const auto began = std::chrono::steady_clock::now();
        const auto seconds = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        };
        if (!soak.start(&error)) {
            std::fprintf(stderr, "dropshaft-soak: %s\n", error.c_str());
            // Recording the status instead of returning lets the cleanup below still run.
            status = 1;
        } else {
            // The figures before the first frame give a memory baseline to hold the later lines
            // against.
            print("soak: start ", soak.figures(), 0);
            soak.run(options.frames, options.every, [&](const soak::Figures& f) { print("soak:", f, seconds()); });
            // One snapshot serves all the totals below, so they agree with the end line.
            const soak::Figures f = soak.figures();
            print("soak: end   ", f, seconds());
            std::printf("soak: taps %llu  levels loaded directly %llu  scenes left stuck %llu  warnings %llu (%zu distinct)\n",
                        static_cast<unsigned long long>(f.tally.taps),
                        static_cast<unsigned long long>(f.tally.directLoads),
                        static_cast<unsigned long long>(f.tally.stuck), static_cast<unsigned long long>(f.warnings),
                        soak.warnings().size());
            // The sizes count distinct entries: a scene loaded fifty times adds one here, and its
            // fifty shows only in the verbose list.
            std::printf("soak: scenes visited %zu of %zu  buttons tapped %zu\n", f.tally.visited.size(),
                        catalog.names().size(), f.tally.tapped.size());
            if (options.verbose) {
                for (const auto& [scene, count] : f.tally.visited)
                    std::printf("soak: scene x%llu: %s\n", static_cast<unsigned long long>(count), scene.c_str());
                for (const auto& [button, count] : f.tally.tapped)
                    std::printf("soak: tap x%llu: %s\n", static_cast<unsigned long long>(count), button.c_str());
            }
            // Printed even without --verbose. The counts can add up to less than the warning
            // total, since texts beyond the limit of distinct ones are not kept.
            for (const auto& [line, count] : soak.warnings())
                std::printf("soak: warning x%llu: %s\n", static_cast<unsigned long long>(count), line.c_str());
        }
    }
    if (temporary) {
        // A failed removal is ignored and does not change the exit status.
        std::error_code ignored;
        std::filesystem::remove_all(options.dataDir, ignored);
    }
    return status;
}
