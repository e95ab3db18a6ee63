// The music keeper: one music object outlives scene loads.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "support/Harness.h"

namespace {

class MusicKeeper : public ::testing::Test {
protected:
    void SetUp() override {
        h.addSceneFile("Menu", "menu/music_menu.json");
        h.addSceneFile("Level", "menu/music_level.json");
        h.addSceneFile("Silent", "menu/music_silent.json");
    }

    // Loads the scene as a button would, and runs the frames up to the first destroy point.
    void go(const std::string& scene) {
        h.runtime().loadScene(scene);
        h.frames(2);
        ASSERT_EQ(h.runtime().activeSceneName(), scene);
    }

    std::vector<std::string> musicClips() {
        std::vector<std::string> clips;
        for (const auto& o : h.runtime().objects())
            if (o->compareTag("Music")) clips.push_back(o->find<engine::AudioSource>()->clip);
        return clips;
    }

    support::Harness h;
};

TEST_F(MusicKeeper, ASceneWithItsOwnMusicLeavesOneMusicObjectAndTheMusicPlaysOn) {
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    EXPECT_EQ(musicClips(), std::vector<std::string>{"music/menu"});
    for (const char* scene : {"Level", "Menu", "Level", "Level"}) {
        SCOPED_TRACE(scene);
        go(scene);
        EXPECT_EQ(musicClips(), std::vector<std::string>{"music/menu"});
    }
    EXPECT_FALSE(h.exists("MenuOnly"));
}

TEST_F(MusicKeeper, ASingleMusicObjectIsKeptAndNothingIsDestroyed) {
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    EXPECT_TRUE(h.object("Music").keptAcrossLoads());
    go("Silent");
    EXPECT_EQ(musicClips(), std::vector<std::string>{"music/menu"});
    go("Silent");
    EXPECT_EQ(musicClips(), std::vector<std::string>{"music/menu"});
}

// Only an object tagged "Music" is kept; a keeper whose field is empty still removes the
// extra music object its scene brings, so two musics never play at once.
TEST_F(MusicKeeper, OnlyATaggedMusicIsKeptAndAKeeperWithoutItsObjectStillRemovesTheExtra) {
    h.addSceneText("Untagged", R"({ "format": 1, "objects": [
        { "id": 1, "name": "Music", "tag": "music", "audio": { "clip": "music/untagged" },
          "components": [ { "class": "dontDestroyMusic", "fields": { "music": { "object": 1 } } } ] } ] })");
    h.addSceneText("Unset", R"({ "format": 1, "objects": [
        { "id": 1, "name": "Music", "tag": "Music", "audio": { "clip": "music/unset" },
          "components": [ { "class": "dontDestroyMusic" } ] } ] })");
    ASSERT_TRUE(h.load("Untagged"));
    h.frames(1);
    EXPECT_FALSE(h.object("Music").keptAcrossLoads());
    go("Menu");
    EXPECT_EQ(musicClips(), std::vector<std::string>{"music/menu"});
    go("Unset");
    EXPECT_EQ(musicClips(), std::vector<std::string>{"music/menu"});
}

TEST_F(MusicKeeper, SettingsOfALaterSceneActOnTheMusicThatRemains) {
    h.settings().setInt("music", 1);
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    go("Level");
    ASSERT_EQ(musicClips(), std::vector<std::string>{"music/menu"});
    EXPECT_TRUE(h.object("Music").find<engine::AudioSource>()->mute());
}

}  // namespace
