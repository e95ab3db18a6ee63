/*
 * Turns the command line into an Options record in one pass from left to right, and holds the help
 * text. An option either sets a flag or takes the argument after it as its value; numbers go
 * through toInt and toFloat, which check the whole text and the range before they store a result.
 * The first bad option ends the pass with nullopt and a message, so the caller gets a complete
 * record or none. The help text is kept by hand, so an option added to the parser has to be added
 * there too.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

namespace {

// from_chars skips no spaces and takes no plus sign, so " 7" and "+7" fail at once, while "7px"
// stops early and fails the test on end. A number too big for int comes back as an error in ec,
// not as a wrapped value. out is written only on success, so a refused text leaves it as it was.
bool toInt(std::string_view s, int& out, int min, int max) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// stof throws on text without a number and on one out of float's range; the catch turns both into
// false. It also stops quietly at trailing text, so used must reach the end: "0.02s" is refused.
bool toFloat(const std::string& s, float& out, float min, float max) {
    try {
        std::size_t used = 0;
        const float v = std::stof(s, &used);
        // stof reads "nan" as a number, and NaN is neither below min nor above max, so the range
        // test alone would let it through.
        if (used != s.size() || !std::isfinite(v) || v < min || v > max) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// The adjacent literals join into one static string, so the pointer stays valid and the caller
// must not free it.
const char* usage() {
    return "Usage: dropshaft [options]\n"
           "Runs the game in a window, or headless with --headless.\n"
           "\n"
           "  --headless           run with no window, no audio and no input (tests, tools, CI)\n"
           "  --scene NAME         the scene to open first (default \"Menu\"; e.g. \"Level 3\")\n"
           "  --frames N           run N frames, then quit (headless default 600)\n"
           "  --dt S               fixed frame time in seconds (default 1/60); a window given\n"
           "                       both --dt and --frames draws as fast as it can\n"
           "  --data-dir DIR       the save-file folder (default $XDG_DATA_HOME/dropshaft)\n"
           "  --config-dir DIR     the settings folder (default $XDG_CONFIG_HOME/dropshaft)\n"
           "  --assets-dir DIR     the folder with scenes/, textures/ and audio/\n"
           "  --screenshot FILE    draw --frames frames (default 1), write a PNG, quit\n"
           "  --scene-file FILE    open this scene file instead of a scene of the catalog\n"
           "  --replay FILE        play a route written by dropshaft-autopilot: its scene, its\n"
           "                       inputs frame by frame, at its frame time\n"
           "  --export-progress FILE\n"
           "                       write the saves and the player's settings (camera view,\n"
           "                       sound switches, first-run picker, hint count) to FILE, a\n"
           "                       progress file to carry to another device, and exit\n"
           "  --import-progress FILE\n"
           "                       put the progress in FILE into the data and settings\n"
           "                       folders and exit; each file it changes is kept as NAME.bad\n"
           "  --fullscreen         start in fullscreen (F11 toggles)\n"
           "  --size WxH           window size in pixels (default: the size it had when last\n"
           "                       closed, or the largest 9:16 size that fits the screen)\n"
           "  --help               show this text\n"
           "  --version            print the version\n"
           "\n"
           "Controls:\n"
           "  W A S D              steer the ball (the mouse drags the on-screen joystick)\n"
           "  Space                jump, once per run (the Up arrow too)\n"
           "  Escape               pause, or resume when paused\n"
           "  F11                  switch between the window and full screen\n"
           "\n"
           "A game controller plays it all:\n"
           "  left stick           steer the ball, as the on-screen joystick\n"
           "  A (bottom button)    jump; where there is no jump button, press the button\n"
           "                       under the focus ring\n"
           "  D-pad                move the focus ring between the buttons on the screen\n"
           "  Start                pause, or resume when paused\n";
}

// error must point to a string, since failures write through it unchecked; on success it is left
// alone. An option given twice keeps its last value.
std::optional<Options> parseOptions(int argc, char** argv, std::string* error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference and moves it onto the value, so the loop does not read that
        // value as an option: with "--frames 10" at 1 and 2, the next turn starts at 3. Whatever
        // follows is taken, even text that starts with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // The pass goes on after this, so a bad option later on the line still gives an error,
            // not the help.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            // 0 is refused because in Options it means that no frame count was given.
            if (!toInt(v, o.frames, 1, 100000000)) {
                *error = "--frames needs a whole number from 1 to 100000000, not \"" + v + "\"";
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            if (!value(v)) return std::nullopt;
            if (!toFloat(v, o.dt, 0.0001f, 0.1f)) {
                *error = "--dt needs a number of seconds from 0.0001 to 0.1, not \"" + v + "\"";
                return std::nullopt;
            }
            // The default dt is a valid frame time too, so its value cannot show whether the
            // player chose it; this flag does.
            o.dtGiven = true;
        } else if (arg == "--data-dir" || arg == "--config-dir") {
            // An empty value would silently mean the player's own folders.
            if (!value(arg == "--data-dir" ? o.dataDir : o.configDir)) return std::nullopt;
            // value() has moved i, so argv[i] is now the folder, while arg still holds the
            // option's name for the message.
            if (std::string_view(argv[i]).empty()) {
                *error = arg + " needs a folder, not an empty name";
                return std::nullopt;
            }
        } else if (arg == "--assets-dir") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (arg == "--scene-file") {
            if (!value(o.sceneFile)) return std::nullopt;
        } else if (arg == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (arg == "--export-progress") {
            if (!value(o.exportProgress)) return std::nullopt;
        } else if (arg == "--import-progress") {
            if (!value(o.importProgress)) return std::nullopt;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            // "540x960" splits at index 3 into "540" and "960". The npos test comes first so that
            // substr never works from a missing x. "540x" leaves an empty height and "540x960x2" a
            // height of "960x2"; toInt refuses both.
            const auto x = v.find('x');
            if (x == std::string::npos || !toInt(std::string_view(v).substr(0, x), o.width, 100, 8192) ||
                !toInt(std::string_view(v).substr(x + 1), o.height, 100, 8192)) {
                *error = "--size needs WIDTHxHEIGHT in pixels, for example 540x960";
                return std::nullopt;
            }
        } else {
            *error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Tested after the loop because the two options can come in either order.
    if (!o.exportProgress.empty() && !o.importProgress.empty()) {
        *error = "--export-progress and --import-progress go one at a time";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
