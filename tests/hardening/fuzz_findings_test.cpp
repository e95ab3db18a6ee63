// Inputs the fuzz targets and their hand-made relatives turned up: each once crashed, hung
// or flooded the log, and now gives one clear message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Settings.h"
#include "support/Harness.h"

namespace {

// A scene whose objects form one chain: each object's parent is the one before it in the
// chain. Listed parents first, or children first.
std::string chainScene(int objects, bool childrenFirst) {
    std::string list;
    for (int k = 0; k < objects; ++k) {
        const int id = childrenFirst ? objects - k : k + 1;
        if (!list.empty()) list += ", ";
        list += "{\"id\": " + std::to_string(id) + ", \"parent\": " + std::to_string(id - 1) + "}";
    }
    return "{\"format\": 1, \"objects\": [" + list + "]}";
}

TEST(SceneFile, ANumberBeyondADoubleIsRefusedAsInvalidJson) {
    // The JSON parser reports this overflow with an exception of its own kind, which once
    // escaped the loader and ended the program.
    support::Harness h;
    h.addSceneText("Huge", R"({"format": 1, "objects": [{"id": 1, "transform": {"position": [1e309, 0, 0]}}]})");
    EXPECT_FALSE(h.load("Huge"));
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_NE(h.log().lines()[0].text.find("scene Huge: not valid JSON"), std::string::npos) << h.log().lines()[0].text;
}

TEST(SceneFile, AHierarchyDeeperThanTheLimitIsRefusedInEitherOrder) {
    // A chain of 100000 objects overflowed the stack when the scene was installed, and the
    // parent-loop check took quadratic time; the loader now caps the depth.
    for (const bool childrenFirst : {false, true}) {
        support::Harness h;
        h.addSceneText("Deep", chainScene(5000, childrenFirst));
        EXPECT_FALSE(h.load("Deep")) << childrenFirst;
        ASSERT_EQ(h.log().lines().size(), 1u);
        EXPECT_EQ(h.log().lines()[0].text, std::string("scene Deep: object ") + (childrenFirst ? "5000" : "258") +
                                               " (\"\"): field \"parent\": the hierarchy is deeper than 256 levels");
    }
}

TEST(SceneFile, AHierarchyAtTheLimitLoadsAndRuns) {
    support::Harness h;
    h.addSceneText("AtLimit", chainScene(257, true));  // the last object has 256 ancestors
    ASSERT_TRUE(h.load("AtLimit"));
    h.frames(2);
    EXPECT_EQ(h.runtime().objects().size(), 257u);
    EXPECT_TRUE(h.log().lines().empty());
}

TEST(SettingsFile, ManyEntriesThatAreNotIntegersGiveOneWarningAndTheIntegersStay) {
    const std::string folder = support::tempFolder();
    std::string text = "{\"person\": 1";
    for (int i = 0; i < 500; ++i) text += ", \"junk" + std::to_string(i) + "\": \"x\"";
    std::ofstream(folder + "/settings.json") << text << "}";
    engine::Log log;
    log.setEcho(false);
    engine::Settings settings(folder, log);
    EXPECT_EQ(settings.getInt("person"), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("and 499 more entries are not integers"), std::string::npos) << log.lines()[0].text;
}

TEST(SaveFile, AFailedReplaceNamesTheFileAndReadsTheSameEachTime) {
    // The message once named the random temporary file, so every failed save was a new line
    // that the runtime's once-per-line filter could not fold.
    const std::string folder = support::tempFolder();
    std::ofstream(folder + "/plain") << "a regular file";
    const std::string path = folder + "/plain/save.dat";
    std::string first, second;
    try {
        engine::files::replace(path, std::string("new"));
    } catch (const engine::FileError& e) {
        first = e.what();
    }
    try {
        engine::files::replace(path, std::string("new"));
    } catch (const engine::FileError& e) {
        second = e.what();
    }
    EXPECT_EQ(first, "cannot write " + path + ": Not a directory");
    EXPECT_EQ(first, second);
}

}  // namespace
