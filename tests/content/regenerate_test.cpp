// The committed scenes are exactly what the generator writes from its tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Content.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so comparing two results is a byte-for-byte
// check.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Looks only at the folder itself, not at subfolders. Bare names in a sorted set make two folders
// comparable whatever order the directory is listed in.
std::set<std::string> jsonFiles(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") names.insert(e.path().filename().string());
    return names;
}

// The generator is built beside the tests: BUILD/tools/dropshaft-scenegen.
fs::path generator() { return fs::canonical("/proc/self/exe").parent_path().parent_path() / "tools" / "dropshaft-scenegen"; }

TEST(Regenerate, TheGeneratorWritesExactlyTheCommittedScenes) {
    ASSERT_TRUE(fs::exists(generator())) << generator();
    const fs::path out = support::tempFolder();
    const std::string command = generator().string() + " " + out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path committed = content::scenesDir();
    // Settles missing and extra files first, so the loop below can open each name in both folders.
    ASSERT_EQ(jsonFiles(out), jsonFiles(committed));
    for (const auto& name : jsonFiles(out))
        EXPECT_TRUE(readFile(out / name) == readFile(committed / name)) << name << " is not what the generator writes";
}

TEST(Regenerate, CheckModeNamesAFileThatDiffers) {
    const fs::path copy = support::tempFolder();
    // Works on a copy in a temporary folder, which leaves the committed scenes untouched.
    for (const auto& name : jsonFiles(content::scenesDir())) fs::copy_file(content::scenesDir() + "/" + name, copy / name);
    // One trailing space leaves the JSON's meaning unchanged, so only a check of the exact text
    // can notice it.
    std::ofstream(copy / "level07.json", std::ios::app) << " ";
    EXPECT_NE(std::system((generator().string() + " --check " + copy.string() + " 2>/dev/null").c_str()), 0);
}

}  // namespace
