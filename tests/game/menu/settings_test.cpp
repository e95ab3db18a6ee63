// The music and sound-effect switches: stored settings, check marks, the music's mute flag.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "support/Harness.h"

namespace {

// The two stored settings run in opposite senses: "music" 1 means muted, while "sounds" 1 means
// effects are on. An absent key behaves like 0 for both, so music plays and effects stay off.
class SoundSettings : public ::testing::Test {
protected:
    // Stores both values before loading, because the scene takes its starting state from them; the
    // frame then lets that state reach the marks and the audio.
    void launch(int storedMusic, int storedSounds) {
        h.settings().setInt("music", storedMusic);
        h.settings().setInt("sounds", storedSounds);
        h.addSceneFile("Menu", "menu/settings.json");
        ASSERT_TRUE(h.load("Menu"));
        h.frames(1);
    }

    // Runs one frame after the press, so the checks that follow see its effect.
    void press(const std::string& control) {
        h.press(control);
        h.frames(1);
    }

    bool muted() { return h.component<engine::AudioSource>("Music").mute(); }
    bool musicMark() { return h.object("MusicMark").activeSelf(); }
    bool soundMark() { return h.object("SoundMark").activeSelf(); }
    int clicks() { return h.component<engine::AudioSource>("Click").playCount(); }

    support::Harness h;
};

// Loads the scene directly instead of through launch(), which would write both keys and no longer
// be a first launch.
TEST_F(SoundSettings, FirstLaunchPlaysTheMusicWithSoundEffectsOffAndTheSceneMarks) {
    h.addSceneFile("Menu", "menu/settings.json");
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    EXPECT_FALSE(muted());
    EXPECT_TRUE(musicMark());
    EXPECT_FALSE(soundMark());
    press("ClickButton");
    EXPECT_EQ(clicks(), 0);
}

// Stored value at launch -> on start, then after one press of the switch.
struct SwitchRow {
    int stored;
    bool startOn;   // music playing / sound effects on, as the marks and the audio show
    int storedAfterPress;
    bool onAfterPress;
};

// Row one, traced: stored 0 starts playing with the mark shown, a press stores 1 and mutes, and a
// second press stores 0 and plays again.
const SwitchRow switchRows[] = {
    {0, true, 1, false},
    {1, false, 0, true},
    {7, true, 7, true},  // a value the switch never writes: nothing happens
};

// All rows share one harness, so each overwrites the stored value and reloads the scene before
// checking.
TEST_F(SoundSettings, MusicSwitchFromEachStoredValue) {
    for (const SwitchRow& row : switchRows) {
        SCOPED_TRACE(row.stored);
        h.settings().setInt("music", row.stored);
        h.addSceneFile("Menu", "menu/settings.json");
        ASSERT_TRUE(h.load("Menu"));
        h.frames(1);
        EXPECT_EQ(muted(), !row.startOn);
        EXPECT_EQ(musicMark(), row.startOn);

        press("MusicSwitch");
        EXPECT_EQ(h.settings().getInt("music"), row.storedAfterPress);
        EXPECT_EQ(muted(), !row.onAfterPress);
        EXPECT_EQ(musicMark(), row.onAfterPress);

        press("MusicSwitch");  // a second press returns to where it started
        EXPECT_EQ(h.settings().getInt("music"), row.stored);
        EXPECT_EQ(musicMark(), row.startOn);
    }
}

// For the sounds the mark starts hidden (the scene's state), so "on at start" = stored 1.
const SwitchRow soundRows[] = {
    {0, false, 1, true},
    {1, true, 0, false},
    {7, false, 7, false},
};

TEST_F(SoundSettings, SoundSwitchFromEachStoredValueAndTheClickFollowsIt) {
    for (const SwitchRow& row : soundRows) {
        SCOPED_TRACE(row.stored);
        h.settings().setInt("sounds", row.stored);
        h.addSceneFile("Menu", "menu/settings.json");
        ASSERT_TRUE(h.load("Menu"));
        h.frames(1);
        EXPECT_EQ(soundMark(), row.startOn);
        press("ClickButton");
        // The play count starts from zero after each reload, and a click adds to it only while the
        // stored value is exactly 1; 7 stays silent.
        EXPECT_EQ(clicks(), row.stored == 1 ? 1 : 0);

        press("SoundSwitch");
        EXPECT_EQ(h.settings().getInt("sounds"), row.storedAfterPress);
        EXPECT_EQ(soundMark(), row.onAfterPress);
        EXPECT_FALSE(muted()) << "the sound switch leaves the music alone";
        press("ClickButton");
        // Sums both clicks of the row: stored 0 gives 0 + 1, stored 1 gives 1 + 0, and 7 gives 0 +
        // 0.
        EXPECT_EQ(clicks(), (row.stored == 1 ? 1 : 0) + (row.storedAfterPress == 1 ? 1 : 0));
    }
}

TEST_F(SoundSettings, SwitchesSurviveARelaunch) {
    launch(0, 0);
    press("MusicSwitch");
    press("SoundSwitch");

    // A second harness on the same data and config directories stands for the next launch. It can
    // see the presses only if they were written there, and it is created while the first harness
    // still exists.
    support::Harness relaunch(h.dataDir(), h.configDir());
    relaunch.addSceneFile("Menu", "menu/settings.json");
    ASSERT_TRUE(relaunch.load("Menu"));
    relaunch.frames(1);
    EXPECT_TRUE(relaunch.component<engine::AudioSource>("Music").mute());
    EXPECT_FALSE(relaunch.object("MusicMark").activeSelf());
    EXPECT_TRUE(relaunch.object("SoundMark").activeSelf());
}

// The "music" key is left unset, so the press takes it from the default to 1. Nothing here calls
// muted(), since that looks up the "Music" object this fixture lacks.
TEST_F(SoundSettings, WithoutAMusicObjectTheSwitchesStillWork) {
    h.settings().setInt("sounds", 1);
    h.addSceneFile("Menu", "menu/settings_nomusic.json");
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    EXPECT_TRUE(soundMark());
    press("MusicSwitch");
    EXPECT_EQ(h.settings().getInt("music"), 1);
    EXPECT_FALSE(musicMark());
    // A scene without the music object is a normal case, not one that is logged.
    EXPECT_TRUE(h.log().lines().empty());
}

}  // namespace
