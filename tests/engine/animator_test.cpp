// An animator's clip: it follows its bool forward and back, slides the UI rect and fades
// every picture and text below it, and leaves them as found at its start. Bad clip data
// is refused by the loader with the field named.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "support/Harness.h"

namespace {

// The numbers the animator tests check come from here: y rests at 100 and the move of -200 ends it
// at -100, while the image starts at alpha 0.8 and the title, which gives no colour, at 1. Title
// has no animator of its own and is only a child of Popup, so a change in its alpha shows that the
// clip reaches objects below.
const char* const popup = R"({ "format": 1, "scene": "Popup", "objects": [
  { "id": 1, "name": "Popup", "ui": { "rect": [0, 100, 500, 500] }, "image": { "color": [1, 1, 1, 0.8] },
    "animator": { "bools": { "ExitAnim": false },
                  "clips": [ { "bool": "ExitAnim", "duration": 0.5, "move": [0, -200], "fade": 0 } ] } },
  { "id": 2, "name": "Title", "parent": 1, "ui": {}, "text": { "text": "HELLO" } } ] })";

TEST(Animator, AClipRunsWhileItsBoolIsTrueAndBackWhenFalse) {
    support::Harness h;
    h.addSceneText("Popup", popup);
    ASSERT_TRUE(h.load("Popup"));
    auto& animator = h.component<engine::Animator>("Popup");
    auto& rect = h.component<engine::UIRect>("Popup");
    auto& image = h.component<engine::UIImage>("Popup");
    auto& title = h.component<engine::UIText>("Title");
    h.frames(10);
    EXPECT_FLOAT_EQ(rect.y, 100);  // resting at its start: nothing is touched
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);

    animator.setBool("ExitAnim", true);
    // The checks after this are inequalities, so they hold for an eased clip as well as a linear
    // one.
    h.frames(15, 0.02f);  // 0.3 s of 0.5
    EXPECT_LT(rect.y, 100);
    EXPECT_GT(rect.y, -100);
    EXPECT_GT(image.color.a, 0);
    EXPECT_LT(image.color.a, 0.8f);
    EXPECT_LT(title.color.a, 1);
    // Another 0.4 s makes 0.7 s in all, past the 0.5 s duration, so progress must stop at 1 and
    // not run on.
    h.frames(20, 0.02f);
    EXPECT_FLOAT_EQ(animator.progress(0), 1);
    EXPECT_FLOAT_EQ(rect.y, -100);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_FLOAT_EQ(title.color.a, 0);

    animator.setBool("ExitAnim", false);
    // 0.6 s outlasts the 0.5 s way back. Image and title must each return to their own alpha, 0.8
    // and 1, not to a shared value.
    h.frames(30, 0.02f);
    EXPECT_FLOAT_EQ(animator.progress(0), 0);
    EXPECT_FLOAT_EQ(rect.y, 100);
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);
    EXPECT_FLOAT_EQ(title.color.a, 1);
}

TEST(Animator, TheLoaderRefusesBadClips) {
    // Each clip breaks one rule. A key that is not known has no field path of its own, so the last
    // case expects just the clip's path.
    const struct {
        const char* clip;
        const char* field;
    } cases[] = {{R"({ "duration": 1 })", "animator.clips[0].bool"},
                 {R"({ "bool": "ExitAnim", "duration": 0 })", "animator.clips[0].duration"},
                 {R"({ "bool": "ExitAnim", "move": [1] })", "animator.clips[0].move"},
                 {R"({ "bool": "ExitAnim", "speed": 2 })", "animator.clips[0]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        support::Harness h;
        h.addSceneText("Bad", std::string(R"({ "format": 1, "scene": "Bad", "objects": [ { "id": 1, "name": "A", "ui": {},
            "animator": { "clips": [ )") + c.clip + "] } } ] }");
        EXPECT_FALSE(h.load("Bad"));
        // Stops the test here if nothing was logged, since back() on an empty list is undefined.
        ASSERT_FALSE(h.log().lines().empty());
        EXPECT_NE(h.log().lines().back().text.find(c.field), std::string::npos) << h.log().lines().back().text;
    }
}

}  // namespace
