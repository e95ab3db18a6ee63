// dropshaft-autopilot: proves that levels can be finished and that their printed maximum
// can be earned, by searching a route and replaying it through the real game.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Version.h"
#include "app/AssetsFolder.h"
#include "autopilot/Autopilot.h"
#include "autopilot/Batch.h"
#include "engine/scene/SceneCatalog.h"
#include "game/replay/Replay.h"

namespace {

// The exit statuses listed here are the values main returns, so a change in one has to be made in
// the other.
const char* usage() {
    return "Usage: dropshaft-autopilot [options] \"Level N\"\n"
           "       dropshaft-autopilot [options] --all\n"
           "Searches joystick and jump inputs that take the ball from the start to a floor without\n"
           "touching an obstacle or the death wall, preferring the White floor and every fragment,\n"
           "replays the route through the real game and prints what it earned against the level's\n"
           "printed maximum (the menu label's, else (obstacles + 1) + 15 + 3 x fragments).\n"
           "\n"
           "  --all                prove every level of the catalog, with a summary table\n"
           "  --scene-file FILE    prove this scene file instead of a scene of the catalog\n"
           "  --write-route FILE   save the route found (JSON: scene, dt, per-frame h, v, jump);\n"
           "                       `dropshaft --replay FILE` plays it (a route of a scene file\n"
           "                       plays with `dropshaft --replay FILE --scene-file SCENE`)\n"
           "  --no-jump            search without the jump\n"
           "  --jobs N             prove N levels at once, in worker processes (default 1)\n"
           "  --assets-dir DIR     the folder with scenes/ (default: ./assets, the installed game's or\n"
           "                       the sources')\n"
           "  --help               show this text\n"
           "  --version            print the version\n"
           "\n"
           "Exit status: 0 when every level is finishable and earns its maximum, 3 when every\n"
           "level is finishable but some earn less, 1 when a level is not finishable or does not\n"
           "load, 2 on a bad command line.\n";
}

// scenes, all and sceneFile are three ways to choose what to prove. Unless help is set, parse lets
// an Options through only when exactly one choice was made.
struct Options {
    std::vector<std::string> scenes;
    bool all = false;
    bool help = false;
    bool jump = true;
    std::string sceneFile;
    std::string writeRoute;
    std::string assetsDir;
    int jobs = 1;
};

// Returns nullopt with *error filled when the command line is bad. The string must come in empty,
// because the checks at the end take any text in it as a failure.
std::optional<Options> parse(int argc, char** argv, std::string* error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after an option as its value and moves the loop's own i past it, so
        // the value is not read again as an option or a level name. It is taken as it stands, even
        // when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--all") {
            o.all = true;
        } else if (arg == "--no-jump") {
            o.jump = false;
        } else if (arg == "--scene-file") {
            if (!value(o.sceneFile)) return std::nullopt;
        } else if (arg == "--write-route") {
            if (!value(o.writeRoute)) return std::nullopt;
        } else if (arg == "--assets-dir") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (arg == "--jobs") {
            std::string v;
            if (!value(v)) return std::nullopt;
            // from_chars stops at the first character that is not part of the number, so the end
            // has to be compared as well: "4x" parses as 4 but leaves end before the x. An empty
            // value or one too big for an int sets ec, and "300" parses whole but fails the range.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.jobs);
            if (ec != std::errc() || end != v.data() + v.size() || o.jobs < 1 || o.jobs > 256) {
                *error = "--jobs needs a whole number from 1 to 256, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg.rfind("--", 0) == 0) {
            *error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        } else {
            // Whatever does not begin with two dashes ends up here, so "-x" counts as a level name
            // and is looked up in the catalog by main.
            o.scenes.push_back(arg);
        }
    }
    // Asking for help needs no level, so the choice is not checked then. Errors met inside the
    // loop above still come first.
    if (!o.help) {
        // Each level name counts by itself: "Level 3" with --all makes 2, and so do two level
        // names.
        const std::size_t chosen = o.scenes.size() + (o.all ? 1 : 0) + (o.sceneFile.empty() ? 0 : 1);
        if (chosen == 0) *error = "name a level, --scene-file FILE or --all";
        if (chosen > 1) *error = "name one level, --scene-file FILE or --all, not several";
        // This one can replace the message about several choices: a level name with --all and
        // --write-route reports the last conflict.
        if (o.all && !o.writeRoute.empty()) *error = "--write-route saves one level's route; it does not go with --all";
        if (!error->empty()) return std::nullopt;
    }
    return o;
}

// Looks for the catalog itself below the working directory, so a folder that is merely called
// assets does not match. DROPSHAFT_SOURCE_DIR has to be a string literal, as it is joined to
// "/assets" at compile time.
std::string defaultAssets() {
    if (std::filesystem::exists("assets/scenes/catalog.json")) return "assets";
    return app::defaultAssetsFolder(DROPSHAFT_SOURCE_DIR "/assets");
}

// The precision is passed through the * in the format: seconds(1.5) gives "1.50 s", and
// seconds(1.5, 3) gives "1.500 s".
std::string seconds(double s, int decimals = 2) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f s", decimals, s);
    return buffer;
}

// The replay's own count goes before the plan's, which stands in only when the ball carries no
// points. floorText chooses in the same way.
std::string fragmentsText(const autopilot::LevelReport& r) {
    const int got = r.outcome.hasPoints ? r.outcome.fragments : r.plan.fragments;
    return std::to_string(got) + " of " + std::to_string(r.fragmentsInLevel);
}

std::string floorText(const autopilot::LevelReport& r) {
    return r.outcome.hasPoints ? r.outcome.floor : autopilot::floorLabel(r.plan.floor);
}

// dt must be the frame time the route was proven with, since the landing time is worked out from
// the frame number: frame 150 at 0.02 prints 3.00 s.
void printReport(const autopilot::LevelReport& r, float dt) {
    if (!r.loaded) {
        std::printf("%s: cannot be proven: %s\n", r.scene.c_str(), r.problem.c_str());
        return;
    }
    std::printf("%s: %s\n", r.scene.c_str(), r.finishable ? "finishable" : "NOT finishable");
    if (r.finishable) {
        std::printf("  points     %d of %d (%s)%s\n", r.points(), r.maximum,
                    r.labelled ? "the menu label's maximum" : "computed maximum",
                    r.outcome.hasPoints ? "" : "; the ball has no points component: the plan's count");
        std::printf("  floor      %s\n", floorText(r).c_str());
        std::printf("  fragments  %s\n", fragmentsText(r).c_str());
        std::printf("  time       %s to the landing (frame %d)\n",
                    seconds(static_cast<double>(r.outcome.landingFrame) * dt).c_str(), r.outcome.landingFrame);
        // The jump text is a temporary string that lives until the printf call has returned, so
        // its c_str() may be passed here.
        std::printf("  route      %zu frames, %s\n", r.route.frames.size(),
                    r.plan.jumpFrame > 0 ? ("jump at frame " + std::to_string(r.plan.jumpFrame)).c_str() : "no jump");
    }
    // A finishable level can have a problem too, so the label depends on the result. Both labels
    // are five characters wide to keep the text in line with the rows above.
    if (!r.problem.empty()) std::printf("  %s      %s\n", r.finishable ? "short" : "why  ", r.problem.c_str());
    std::printf("  proven in  %s (%d searches, %d replays)\n", seconds(r.seconds, 3).c_str(), r.searches, r.replays);
}

void printProgress(std::size_t index, std::size_t count, const autopilot::LevelReport& r) {
    std::printf("[%2zu/%zu] %-9s ", index, count, r.scene.c_str());
    if (!r.finishable) {
        std::printf("NOT finishable: %s (%s)\n", r.problem.c_str(), seconds(r.seconds, 3).c_str());
    } else {
        std::printf("finishable, %d/%d points, %s, %s fragments (%s)%s%s\n", r.points(), r.maximum, floorText(r).c_str(),
                    fragmentsText(r).c_str(), seconds(r.seconds, 3).c_str(), r.problem.empty() ? "" : ": ",
                    r.problem.c_str());
    }
    // Output to a pipe or a file is buffered in blocks; the flush lets each line show as soon as
    // its level is reported.
    std::fflush(stdout);
}

// The header and both kinds of row repeat the same column widths, so a width has to be changed in
// all three formats. total is measured around the whole run and need not equal the sum of the
// proof column.
void printTable(const std::vector<autopilot::LevelReport>& reports, float dt, double total) {
    std::printf("\n%-9s  %-10s  %6s  %4s  %-7s  %9s  %8s  %6s  %8s\n", "level", "finishable", "points", "max", "floor",
                "fragments", "time", "route", "proof");
    int finishable = 0, atMaximum = 0;
    for (const auto& r : reports) {
        finishable += r.finishable ? 1 : 0;
        atMaximum += r.atMaximum() ? 1 : 0;
        // Without a landing there are no points, floor or time to show, so those columns get
        // dashes; the maximum and the proof time still apply.
        if (!r.finishable) {
            std::printf("%-9s  %-10s  %6s  %4d  %-7s  %9s  %8s  %6s  %8s\n", r.scene.c_str(), "NO", "-", r.maximum, "-",
                        "-", "-", "-", seconds(r.seconds, 3).c_str());
            continue;
        }
        // The star is part of the text, so it uses one of the column's six characters and the
        // numbers stay aligned on their right edge.
        const std::string points = std::to_string(r.points()) + (r.atMaximum() ? "" : "*");
        std::printf("%-9s  %-10s  %6s  %4d  %-7s  %9s  %8s  %6zu  %8s\n", r.scene.c_str(), "yes", points.c_str(),
                    r.maximum, floorText(r).c_str(), fragmentsText(r).c_str(),
                    seconds(static_cast<double>(r.outcome.landingFrame) * dt).c_str(), r.route.frames.size(),
                    seconds(r.seconds, 3).c_str());
    }
    std::printf("\n%d of %zu levels finishable, %d at their maximum (* below it); proven in %s\n", finishable,
                reports.size(), atMaximum, seconds(total).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before parse, which does not know --version and would report it as an unknown
    // option.
    if (dropshaft::printedVersion(argc, argv, "dropshaft-autopilot")) return 0;
    std::string error;
    const auto parsed = parse(argc, argv, &error);
    if (!parsed) {
        std::fprintf(stderr, "dropshaft-autopilot: %s\n%s", error.c_str(), usage());
        return 2;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    engine::SceneCatalog catalog;
    const std::string assets = options.assetsDir.empty() ? defaultAssets() : options.assetsDir;
    // The problem is kept, not acted on at once, because it ends the program only when the scene
    // has to come from the catalog.
    const std::string catalogProblem = catalog.readCatalog(assets + "/scenes/catalog.json");
    std::vector<std::string> scenes = options.scenes;
    if (!options.sceneFile.empty()) {
        // The path doubles as the scene's name, so the same string in scenes passes the has()
        // check below.
        catalog.addFile(options.sceneFile, options.sceneFile);
        scenes = {options.sceneFile};
    } else if (!catalogProblem.empty()) {
        std::fprintf(stderr, "dropshaft-autopilot: %s\n", catalogProblem.c_str());
        return 1;
    }
    if (options.all) scenes = autopilot::levelScenes(catalog);
    // Can be true only with --all: otherwise parse has made sure of one level name or one scene
    // file.
    if (scenes.empty()) {
        std::fprintf(stderr, "dropshaft-autopilot: the catalog has no level scenes\n");
        return 1;
    }
    // All names are checked before the first search starts, so an unknown one ends the run without
    // any proving.
    for (const auto& scene : scenes) {
        if (!catalog.has(scene)) {
            std::fprintf(stderr, "dropshaft-autopilot: no scene \"%s\" in the catalog\n", scene.c_str());
            return 1;
        }
    }
    std::string menuProblem;
    const auto maxima = autopilot::labelMaxima(catalog, &menuProblem);

    autopilot::ProveOptions prove;
    prove.allowJump = options.jump;
    // A steady clock never jumps when the system time is set, so the difference is the time that
    // really passed.
    const auto start = std::chrono::steady_clock::now();
    const auto reports = autopilot::proveAll(catalog, scenes, maxima, prove, options.jobs,
                                             [&](std::size_t i, const autopilot::LevelReport& report) {
                                                 if (options.all) printProgress(i + 1, scenes.size(), report);
                                             });
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.all) {
        printTable(reports, prove.dt, total);
    } else {
        printReport(reports.front(), prove.dt);
    }

    if (!options.writeRoute.empty()) {
        // front() is the level asked for, as parse turns down --write-route with --all. A route
        // that earns less than the maximum is still written, and the program then ends with 3.
        if (!reports.front().finishable) {
            std::fprintf(stderr, "dropshaft-autopilot: no route to write\n");
            return 1;
        }
        if (!game::writeRoute(reports.front().route, options.writeRoute, &error)) {
            std::fprintf(stderr, "dropshaft-autopilot: %s\n", error.c_str());
            return 1;
        }
        std::printf("route written to %s\n", options.writeRoute.c_str());
    }
    // An unfinishable level outranks one below its maximum: it returns 1 at once, even if an
    // earlier report had already set 3.
    int status = 0;
    for (const auto& r : reports) {
        if (!r.finishable) return 1;
        if (!r.atMaximum()) status = 3;
    }
    return status;
}
