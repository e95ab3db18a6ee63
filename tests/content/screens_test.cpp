// The menu and a level as a finger meets them, at every screen shape: each step taps a
// button where the player sees it (what is drawn on top takes the tap), and after each
// step nothing on screen overlaps what it must not, every control is at least 140 units
// and inside the screen, and every control shown is in reach unless a veil, a lock or a
// block covers it on purpose. Every panel opened is closed again by a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Content.h"
#include "Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIImage.h"

namespace {

using content::Screen;
using content::Shape;

// Runs the checks on the screen as it stands; the step names where a fault showed.
void check(Screen& screen, const std::string& step) {
    for (const auto& fault : screen.faults()) ADD_FAILURE() << step << ": " << fault;
}

bool shown(support::Harness& h, const char* name) { return h.object(name).activeInHierarchy(); }

class Screens : public ::testing::TestWithParam<Shape> {};

TEST_P(Screens, EveryMenuPanelOpensAndClosesByTaps) {
    support::Harness h;
    Screen screen(h, GetParam());
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    check(screen, "first-run picker");
    const float cardAt = screen.rectOf("FirstPickerCard").centreY();
    ASSERT_TRUE(screen.tap("FirstChoice 02"));
    h.frames(12);  // the popup slides down and fades on its way out
    const float alpha = h.component<engine::UIImage>("FirstPickerCard").color.a;
    EXPECT_GT(alpha, 0.05f);
    EXPECT_LT(alpha, 0.95f);
    EXPECT_LT(screen.rectOf("FirstPickerCard").centreY(), cardAt - 20);
    h.frames(40);
    ASSERT_FALSE(shown(h, "FirstPicker"));
    check(screen, "home");

    // Each step: the button to tap (none: a wait), and what shows then.
    const std::vector<std::pair<const char*, const char*>> walk = {
        {"LevelsButton", "levels"},          {"PointsHelpButton", "points help"},
        {"PointsHelpClose", "levels"},       {"TierButtonBeginner", "Beginner page"},
        {"BackBeginner", "levels"},          {"LevelsCloseButton", "home"},
        {"ShopButton", "shop"},              {"GroupButton2", "shop, 150 coins"},
        {"GroupButton3", "shop, 300 coins"}, {"ArrowRight", "shop, next ball"},
        {"ArrowLeft", "shop, first ball"},   {"BuyButton", "buy question"},
        {"NoButton", "shop"},                {"BuyButton", "buy question"},
        {"YesButton", "not enough coins"},   {"CoinsHelpButton", "coins help"},
        {"CoinsHelpClose", "shop"},          {"ShopVipButton", "shop VIP view"},
        {"ShopVipButton", "shop"},           {"ShopInfoButton", "shop info"},
        {"ShopInfoClose", "shop"},           {"CoinsHelpButton", "coins help"},
        {"CoinsHelpClose", "shop"},          {"ShopCloseButton", "home"},
        {"ShopButton", "shop again"},        {"", "the notice gone"},
        {"BuyButton", "buy question again"}, {"NoButton", "shop"},
        {"MyBallsButton", "balls"},
        {"VipInfoButton", "VIP info"},       {"VipInfoClose", "balls"},
        {"Sprite 03", "balls, one chosen"},  {"FireButton", "balls, Fire Ball chosen"},
        {"SpritesCloseButton", "home"},      {"SpritesButton", "balls"},
        {"SpritesCloseButton", "home"},      {"SettingsButton", "sound"},
        {"SoundButton", "sound effects on"}, {"MusicButton", "music off"},
        {"SettingsCloseButton", "home"},     {"RateButton", "home, the store page opened"},
    };
    for (const auto& [button, panel] : walk) {
        if (!*button) h.frames(60 * 3);  // a pause without a tap
        else ASSERT_TRUE(screen.tap(button)) << "towards " << panel;
        check(screen, std::string(button) + " -> " + panel);
    }
    EXPECT_TRUE(h.object("SoundCheck").activeSelf());
    EXPECT_TRUE(shown(h, "PlayButton"));
    EXPECT_FALSE(shown(h, "ShopPanel"));
    EXPECT_FALSE(shown(h, "CoinsHelp"));
    EXPECT_EQ(h.browser().opened.size(), 1u);

    // The pages of the tiers still locked, as they show once their blocks are gone.
    for (const char* tier : {"Intermediary", "Advanced"}) {
        ASSERT_TRUE(screen.tap("LevelsButton"));
        h.press(std::string("TierButton") + tier);  // what its button does once no block covers it
        h.frames(2);
        check(screen, std::string(tier) + " page");
        ASSERT_TRUE(screen.tap(std::string("Back") + tier));
        ASSERT_TRUE(screen.tap("LevelsCloseButton"));
    }
    ASSERT_TRUE(screen.tap("PlayButton"));
    EXPECT_EQ(h.runtime().activeSceneName(), "Level 1");
}

TEST_P(Screens, ALevelsHudAndPanelsByTaps) {
    support::Harness h;
    Screen screen(h, GetParam());
    ASSERT_TRUE(h.load("Level 1"));
    h.frames(1);
    check(screen, "countdown");
    ASSERT_TRUE(screen.tap("ViewButton"));
    ASSERT_TRUE(h.framesUntil([&] { return shown(h, "PauseButton"); }, 60 * 4));
    check(screen, "falling");
    ASSERT_TRUE(screen.tap("DoubleButton"));
    ASSERT_TRUE(screen.tap("Jump"));
    EXPECT_FALSE(shown(h, "Jump"));
    check(screen, "jumped");
    ASSERT_TRUE(screen.tap("PauseButton"));
    ASSERT_TRUE(shown(h, "PausedPanel"));
    check(screen, "paused");
    ASSERT_TRUE(screen.tap("ResumeButton"));
    ASSERT_FALSE(shown(h, "PausedPanel"));

    // Left alone the ball crashes: the game-over panel covers the pause button.
    const device::CanvasRect pause = screen.rectOf("PauseButton");
    ASSERT_TRUE(h.framesUntil([&] { return shown(h, "GameOverPanel"); }, 60 * 20));
    check(screen, "game over");
    screen.tapAt(pause.centreX(), pause.centreY());
    EXPECT_FALSE(shown(h, "PausedPanel")) << "the pause button is in reach over the game-over panel";
    ASSERT_TRUE(screen.tap("GameOverRestartButton"));

    ASSERT_TRUE(content::flyRoute(h));
    // The landing's burst and grade stay inside the screen all the while they fly.
    for (int frame = 0; frame < 60; ++frame) {
        h.frames(1);
        for (int i = 1; i <= 14; ++i) {
            const std::string spark = "Spark " + std::string(i < 10 ? "0" : "") + std::to_string(i);
            if (!shown(h, spark.c_str())) continue;
            if (const auto glyphs = screen.glyphsOf(spark)) {
                EXPECT_TRUE(glyphs->bottom >= 0 && glyphs->top() <= screen.canvas().height && glyphs->left >= 0 &&
                            glyphs->right() <= screen.canvas().width)
                    << spark << " leaves the screen at frame " << frame;
            }
        }
        if (!shown(h, "LandingGrade")) continue;
        if (const auto grade = screen.glyphsOf("LandingGrade")) {
            EXPECT_LE(grade->top(), screen.canvas().height) << "the grade leaves the screen";
        }
    }
    check(screen, "level complete");
    // The grade and NEW BEST are effects placed on the card: they must keep off its texts
    // and buttons. NEW BEST shows once the count-up passes the best; here it is shown at once.
    h.object("NewBest").setActive(true);
    for (const char* word : {"LandingGrade", "NewBest"})
        EXPECT_EQ(screen.coveredBy(word), std::vector<std::string>{}) << word << " covers the card's contents";
    screen.tapAt(pause.centreX(), pause.centreY());
    EXPECT_FALSE(shown(h, "PausedPanel")) << "the pause button is in reach over the level-complete panel";
    ASSERT_TRUE(screen.tap("NextButton"));
    EXPECT_EQ(h.runtime().activeSceneName(), "Level 2");
}

bool meet(const device::CanvasRect& a, const device::CanvasRect& b) {
    return std::min(a.right(), b.right()) > std::max(a.left, b.left) &&
           std::min(a.top(), b.top()) > std::max(a.bottom, b.bottom);
}

// The hints of the first levels, on every frame they show from the countdown into the
// first seconds of play: never over the ball where the player sees it, nor over the
// countdown's digits, nor over the HUD's texts and controls.
TEST_P(Screens, HintsLieWhereNothingOfPlayIs) {
    for (const char* level : {"Level 1", "Level 2", "Level 5"}) {
        SCOPED_TRACE(level);
        support::Harness h;
        Screen screen(h, GetParam());
        ASSERT_TRUE(h.load(level));
        const float radius = h.object("Player").transform().lossyScale().x / 2;
        int hinted = 0;
        for (int frame = 0; frame < 60 * 8 && !shown(h, "GameOverPanel"); ++frame) {
            h.frames(1);
            if (frame % 6) continue;
            for (const auto& e : device::layoutUi(h.runtime(), screen.canvas())) {
                const std::string name = e.object.tryGet() ? e.object->name() : "";
                if (!name.starts_with("Hint")) continue;
                ++hinted;
                const std::string at = name + " at frame " + std::to_string(frame);
                if (const auto ball = screen.seen("Player", radius)) {
                    EXPECT_FALSE(meet(e.rect, *ball)) << at << " covers the ball";
                }
                const auto digits = shown(h, "Countdown") ? screen.glyphsOf("Countdown") : std::nullopt;
                if (digits) {
                    EXPECT_FALSE(meet(e.rect, *digits)) << at << " covers the countdown";
                }
                EXPECT_EQ(screen.coveredBy(name), std::vector<std::string>{}) << at;
            }
        }
        EXPECT_GT(hinted, 0) << "no hint showed";
    }
}

// The menu's 3D balls where the player sees them, on the home screen and the balls panel:
// a clear margin from every text and control (the title, the VIP caption, the buttons).
TEST_P(Screens, TheMenusBallsStandClearOfItsTextsAndButtons) {
    support::Harness h;
    Screen screen(h, GetParam());
    ASSERT_TRUE(h.load("Menu"));
    h.frames(1);
    ASSERT_TRUE(screen.tap("FirstChoice 02"));
    h.frames(60);
    auto clear = [&](const char* ball, float radius) {
        constexpr float margin = 12;
        const auto seen = screen.seen(ball, radius * h.object(ball).transform().lossyScale().x);
        ASSERT_TRUE(seen.has_value()) << ball;
        const device::CanvasRect around{seen->left - margin, seen->bottom - margin, seen->width + 2 * margin,
                                        seen->height + 2 * margin};
        EXPECT_EQ(screen.lyingOn(around), std::vector<std::string>{}) << ball << " touches them";
    };
    clear("HomeBall", 0.5f);
    ASSERT_TRUE(screen.tap("SpritesButton"));
    for (const char* preview : {"FireBallPreview", "CrackedBallPreview"}) clear(preview, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Screens, ::testing::ValuesIn(content::shapes()),
                         [](const auto& info) {
                             std::string n;
                             for (const char* c = info.param.name; *c; ++c) n += std::isalnum(*c) ? *c : '_';
                             return n;
                         });

}  // namespace

namespace {

// Every fragment on its way up to the ball, as the keys fly each level's route at two
// shapes: never hidden under a control of the HUD for longer than a glance.
TEST(Fragments, NoneHidesUnderTheHudOnItsApproach) {
    constexpr int glance = 0;  // frames
    for (const bool otherView : {false, true})
    for (const Shape& shape : content::shapes()) {
        for (int level = 1; level <= 50; ++level) {
            support::Harness h;
            Screen screen(h, shape);
            ASSERT_TRUE(h.load("Level " + std::to_string(level)));
            if (otherView) h.press("ViewButton");
            std::vector<std::string> fragments;
            for (int i = 1; h.exists("Fragment " + std::string(i < 10 ? "0" : "") + std::to_string(i)); ++i)
                fragments.push_back("Fragment " + std::string(i < 10 ? "0" : "") + std::to_string(i));
            std::map<std::string, int> hidden, longest;
            content::flyRoute(h, 60 * 40, [&] {
                const auto hud = device::layoutUi(h.runtime(), screen.canvas());
                for (const auto& name : fragments) {
                    if (!h.exists(name) || !h.object(name).activeInHierarchy()) continue;
                    const auto seen = screen.seen(name, 0.4f);
                    bool under = false;
                    if (seen && h.object(name).transform().position().y < h.object("Player").transform().position().y)
                        for (const auto& e : hud)
                            if (e.object.tryGet() && (e.object->find<engine::Button>() || e.object->find<engine::Joystick>()) &&
                                e.rect.contains(seen->centreX(), seen->centreY()))
                                under = true;
                    hidden[name] = under ? hidden[name] + 1 : 0;
                    longest[name] = std::max(longest[name], hidden[name]);
                }
            });
            for (const auto& [name, frames] : longest)
                EXPECT_LE(frames, glance) << (otherView ? "other view " : "") << "Level " << level << " at " << shape.name << ": " << name << " is hidden under the HUD for "
                                          << frames << " frames";
        }
    }
}

}  // namespace
