// dropshaft-assetgen: draws every texture and synthesises every sound of the game.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Sounds.h"
#include "Textures.h"
#include "Version.h"
#include "device/layout/FontAtlas.h"

namespace {

// Takes the stream as a parameter, so that asking for help prints to stdout and a wrong command
// line prints the same text to stderr.
void usage(std::FILE* to) {
    // The %s marks are filled in order: the UI atlas's file, the display atlas's file, the display
    // font, the UI font. A change to the text must keep the arguments in step.
    std::fprintf(to,
                 "usage: dropshaft-assetgen OUTDIR [--font FILE]\n"
                 "       dropshaft-assetgen --characters\n"
                 "Writes OUTDIR/textures/NAME.png (balls, sprites, ui, floors, walls, obstacles)\n"
                 "OUTDIR/audio/CLIP.wav (sfx and music), OUTDIR/icons/NAME.png (the app's icons) and\n"
                 "OUTDIR/%s (the UI font's atlas, baked from FILE) and OUTDIR/%s (the\n"
                 "display font's, baked from %s), the same bytes on every run.\n"
                 "  --font FILE  the UI font to bake (default %s);\n"
                 "               when it cannot be read no atlas is written, and the game\n"
                 "               bakes its own when it starts\n"
                 "  --characters print the code points the atlas holds (hexadecimal, one a\n"
                 "               line): every character the UI can draw, what a font cut for\n"
                 "               the game keeps\n"
                 "  --help       this text\n"
                 "  --version    print the version\n",
                 device::bakedFontFile, device::bakedDisplayFontFile, device::defaultDisplayFontPath,
                 device::defaultFontPath);
}

// Makes all the missing folders above the file. One that exists already is no error, so this can
// run before each file, which it must, as names such as "balls/07" bring folders of their own.
bool makeFolderFor(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return !ec;
}

bool writeTextures(const std::filesystem::path& out, const std::vector<assetgen::Texture>& textures, const char* what,
                   const char* folder = "textures") {
    for (const auto& t : textures) {
        const auto path = out / folder / (t.name + ".png");
        // The save is tried only once the folder is there. The first failure ends the group, and
        // files written before it stay on disk.
        if (!makeFolderFor(path) || !t.image.save(path.string())) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    std::fprintf(stderr, "assetgen: %zu %s\n", textures.size(), what);
    return true;
}

bool writeSound(const std::filesystem::path& out, const assetgen::Sound& sound) {
    const auto path = out / "audio" / (sound.name + ".wav");
    if (!makeFolderFor(path) || !assetgen::saveWav(path.string(), sound.samples)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::fprintf(stderr, "assetgen: %s (%.1f s)\n", sound.name.c_str(), sound.samples.size() / double(assetgen::sampleRate));
    return true;
}

// A font's atlas baked now, so the game need not bake it before its first frame.
bool writeFontAtlas(const std::filesystem::path& out, const std::string& font, const char* file) {
    const auto path = out / file;
    device::FontAtlas atlas;
    std::string error, warning;
    // A font that cannot be baked does not fail the run: the message goes out and the result is
    // still true, since the game can bake its own atlas. Only a baked atlas that cannot be written
    // gives false.
    if (!atlas.bake(font, &error, &warning)) {
        std::fprintf(stderr, "assetgen: no font atlas: %s: %s\n", font.c_str(), error.c_str());
        return true;
    }
    if (!warning.empty()) std::fprintf(stderr, "assetgen: %s: %s\n", font.c_str(), warning.c_str());
    if (!makeFolderFor(path) || !atlas.write(path.string(), &error)) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::fprintf(stderr, "assetgen: the font atlas from %s\n", font.c_str());
    return true;
}

void printCharacters() {
    // Each range stands for count code points in a row from first. %04X pads to four digits, so
    // 0x41 prints as 0041, and longer values print in full.
    for (const device::FontAtlas::Range& r : device::FontAtlas::ranges())
        for (int i = 0; i < r.count; ++i) std::printf("%04X\n", static_cast<unsigned>(r.first) + static_cast<unsigned>(i));
}

}  // namespace

int main(int argc, char** argv) {
    if (dropshaft::printedVersion(argc, argv, "dropshaft-assetgen")) return 0;
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        usage(stdout);
        return 0;
    }
    if (argc == 2 && !std::strcmp(argv[1], "--characters")) {
        printCharacters();
        return 0;
    }
    std::string font = device::defaultFontPath;
    if (argc == 4 && !std::strcmp(argv[2], "--font")) font = argv[3];
    // The count is tested first, so argv[1] is read only when it exists. A leading dash is refused
    // there, which keeps a mistyped option from becoming a folder's name.
    if ((argc != 2 && argc != 4) || argv[1][0] == '-' || (argc == 4 && std::strcmp(argv[2], "--font") != 0)) {
        usage(stderr);
        // 2 means a wrong command line; 1, below, means a file could not be written.
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // The groups run one after another and the first failure ends the run, so nothing after it is
    // written.
    if (!writeTextures(out, assetgen::ballTextures(), "ball skins and their pictures")) return 1;
    if (!writeTextures(out, assetgen::otherTextures(), "icons, floors and walls")) return 1;
    if (!writeTextures(out, assetgen::appIcons(), "application icons", "icons")) return 1;
    for (const auto& s : assetgen::soundEffects())
        if (!writeSound(out, s)) return 1;
    if (!writeSound(out, assetgen::themeMusic())) return 1;
    if (!writeFontAtlas(out, font, device::bakedFontFile)) return 1;
    // --font changes only the UI font; this one is baked from its default path in every full run.
    if (!writeFontAtlas(out, device::defaultDisplayFontPath, device::bakedDisplayFontFile)) return 1;
    return 0;
}
