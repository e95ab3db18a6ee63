// The scene loader: a table of bad scenes, each refused with one message that names the
// file, the object and the field, and leaving the current scene in place.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "support/Harness.h"

namespace {

// Loads small JSON scenes through a fresh Harness and checks what reaches the objects, the log and
// the material store. This component has one field for each kind of value the tests fill, and its
// classInfo ties the JSON keys to the members; a test registers it with addClass before loading a
// scene that uses it. withFields wraps a list of fields into a two-object scene. Refused scenes
// are checked by load returning false and by the logged message, and in the main table also by the
// earlier scene still being active.
class fielded : public engine::Component {
public:
    int count = 0;
    float speed = 0;
    engine::Vec3 axis{};
    std::vector<bool> flags;
    // Written in a scene as {"object": id}, while label takes {"text": id} and finds the text on
    // that object. The kind must match the member's type.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::UIText> label;
    std::vector<engine::Ref<engine::GameObject>> list;
    // Gives the class one real action, so the "Stop" case is refused for its name and not because
    // the class has no actions.
    void Go() {}
    static const engine::ClassInfo& classInfo() {
        // Built on the first call and kept for the whole process, so the returned reference stays
        // valid across the many harnesses.
        static const auto info = engine::ClassBuilder<fielded>("fielded")
                                     .field("count", &fielded::count)
                                     .field("speed", &fielded::speed)
                                     .field("axis", &fielded::axis)
                                     .field("flags", &fielded::flags)
                                     .field("panel", &fielded::panel)
                                     .field("label", &fielded::label)
                                     .field("list", &fielded::list)
                                     .action("Go", &fielded::Go)
                                     .build();
        return info;
    }
};

// The argument is pasted unescaped between the braces of "fields", so it must be a comma-separated
// list of JSON members; an empty string gives {}. Object 1 has no text and object 2 has one, which
// the reference cases rely on.
std::string withFields(const std::string& fields) {
    return R"({"format": 1, "objects": [
        {"id": 1, "name": "Ball", "components": [{"class": "fielded", "fields": {)" + fields + R"(}}]},
        {"id": 2, "name": "Label", "text": {"text": "hi"}}]})";
}

TEST(SceneLoader, FillsFieldsOfEveryKind) {
    support::Harness h;
    h.addClass(fielded::classInfo());
    // Object 1 refers to object 2, which comes later in the file, so references must resolve
    // whatever the order of the objects.
    h.addSceneText("Good", withFields(R"("count": 3, "speed": 2.5, "axis": [1, 2, 3], "flags": [true, false],
        "panel": {"object": 2}, "label": {"text": 2}, "list": [{"object": 1}, null])"));
    ASSERT_TRUE(h.load("Good"));
    const auto& f = h.component<fielded>("Ball");
    EXPECT_EQ(f.count, 3);
    EXPECT_FLOAT_EQ(f.speed, 2.5f);
    EXPECT_EQ(f.axis, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(f.flags, (std::vector<bool>{true, false}));
    // Compares addresses: the reference must lead to the very object in the scene, not to an equal
    // one.
    EXPECT_EQ(&*f.panel, &h.object("Label"));
    EXPECT_EQ(f.label->text(), "hi");
    ASSERT_EQ(f.list.size(), 2u);
    // A null entry keeps its place in the list as an empty reference, hence a size of 2.
    EXPECT_FALSE(f.list[1]);
}

TEST(SceneLoader, RefusesBadScenesWithOneMessageNamingFileObjectAndField) {
    // Messages are matched as substrings, which lets the parent loop case leave out which of its
    // two objects is named. 1e300 fits a double but not the float field. In the deep nesting case
    // the outer object is level 1 and the first bracket, byte 26, is level 2, so level 65 opens at
    // byte 26 + 63 = 89. A million brackets would also strain a parser that recursed without a
    // limit.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"syntax", R"({"format": 1, "objects": [)", "scene Bad: not valid JSON"},
        {"format", R"({"format": 2, "objects": []})", R"(scene Bad: field "format": expected format 1)"},
        {"unknown class", R"({"format": 1, "objects": [{"id": 4, "name": "X", "components": [{"class": "nope"}]}]})",
         R"(scene Bad: object 4 ("X"): field "components[0].class": unknown class "nope")"},
        {"unknown field", withFields(R"("colour": 1)"),
         R"(scene Bad: object 1 ("Ball"): field "colour": class fielded has no scene field "colour")"},
        {"wrong type", withFields(R"("count": "three")"),
         R"(scene Bad: object 1 ("Ball"): field "count": expected an integer)"},
        {"dangling", withFields(R"("panel": {"object": 99})"),
         R"(scene Bad: object 1 ("Ball"): field "panel": no object with id 99)"},
        {"wrong kind", withFields(R"("label": {"object": 2})"),
         R"(scene Bad: object 1 ("Ball"): field "label": expected a reference of kind "text", got "object")"},
        {"missing component", withFields(R"("label": {"text": 1})"),
         R"(scene Bad: object 1 ("Ball"): field "label": object 1 has no text)"},
        {"unknown key", R"({"format": 1, "objects": [{"id": 1, "name": "X", "colour": 3}]})",
         R"(scene Bad: object 1 ("X"): field "colour": unknown key)"},
        {"duplicate id", R"({"format": 1, "objects": [{"id": 1}, {"id": 1}]})",
         R"(scene Bad: object 1 (""): field "id": duplicate id 1)"},
        {"parent loop", R"({"format": 1, "objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})",
         R"(field "parent": the parent chain loops back to this object)"},
        {"unknown action", R"({"format": 1, "objects": [
            {"id": 1, "name": "Ball", "components": [{"class": "fielded"}]},
            {"id": 2, "name": "B", "button": {"onPress": [{"object": 1, "class": "fielded", "action": "Stop"}]}}]})",
         R"(scene Bad: object 2 ("B"): field "button.onPress[0]": class fielded has no action Stop)"},
        {"huge number", withFields(R"("speed": 1e300)"),
         R"(scene Bad: object 1 ("Ball"): field "speed": number out of range)"},
        {"deep nesting", R"({"format": 1, "objects": )" + std::string(1 << 20, '['),
         "scene Bad: nested deeper than 64 levels at byte 89"},
    };
    for (const auto& c : cases) {
        support::Harness h;
        h.addClass(fielded::classInfo());
        // Loaded first so that there is a current scene for the bad one to leave in place.
        h.addSceneText("Good", withFields(""));
        h.addSceneText("Bad", c.text);
        ASSERT_TRUE(h.load("Good"));
        EXPECT_FALSE(h.load("Bad")) << c.what;
        // Exactly one line also means the good scene logged nothing. It is an ASSERT because the
        // next check indexes that line.
        ASSERT_EQ(h.log().lines().size(), 1u) << c.what;
        EXPECT_NE(h.log().lines()[0].text.find(c.message), std::string::npos)
            << c.what << ": " << h.log().lines()[0].text;
        EXPECT_EQ(h.runtime().activeSceneName(), "Good") << c.what;
        EXPECT_TRUE(h.exists("Ball")) << c.what;
    }
}

TEST(SceneLoader, ACameraSeesOnlyWithAFieldOfViewBetweenZeroAndAHalfTurn) {
    // The values are kept as text because they are pasted into the JSON. Both limits are excluded:
    // 0 and 180 are refused, 0.5 and 179.5 load.
    const struct { const char* fov; bool loads; } cases[] = {
        {"0", false}, {"-30", false}, {"180", false}, {"240", false}, {"0.5", true}, {"60", true}, {"179.5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fov);
        support::Harness h;
        // Lines are still recorded with echo off, as the contains check below needs them.
        h.log().setEcho(false);
        h.addSceneText("S", std::string(R"({"format": 1, "objects": [{"id": 3, "name": "Main Camera", "camera": {"fov": )") +
                                c.fov + "}}]}");
        EXPECT_EQ(h.load("S"), c.loads);
        if (!c.loads) {
            EXPECT_TRUE(h.log().contains(
                R"(scene S: object 3 ("Main Camera"): field "camera.fov": expected degrees above 0 and below 180)"));
        }
    }
}

// The camera's fog: three numbers, the most between 0 and 1; anything else refuses the scene.
TEST(SceneLoader, ACamerasFogIsItsStartItsEndAndTheMostBetweenNoneAndAll) {
    // The refused rows are a list too short, a most above 1 and below 0, a string in place of the
    // list and a string inside it. [0, 0, 0] loads, so the end need not lie beyond the start.
    const struct { const char* fog; bool loads; } cases[] = {
        {"[9, 70, 0.8]", true}, {"[0, 0, 0]", true}, {"[9, 70]", false}, {"[9, 70, 1.5]", false},
        {"[9, 70, -0.1]", false}, {"\"thick\"", false}, {"[9, \"far\", 0.5]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fog);
        support::Harness h;
        h.log().setEcho(false);
        h.addSceneText("S", std::string(R"({"format": 1, "objects": [{"id": 3, "name": "Main Camera", "camera": )") +
                                R"({"background": [0.1, 0.2, 0.3], "fog": )" + c.fog + "}}]}");
        EXPECT_EQ(h.load("S"), c.loads);
        if (!c.loads) {
            ASSERT_EQ(h.log().lines().size(), 1u);
            // Only the object and the field are matched, so one check serves every refused row
            // whatever reason follows.
            EXPECT_NE(h.log().lines()[0].text.find(R"(object 3 ("Main Camera"): field "camera.fog")"), std::string::npos)
                << h.log().lines()[0].text;
        }
    }
    support::Harness h;
    h.addSceneText("S", R"({"format": 1, "objects": [{"id": 3, "name": "Main Camera", "camera": )"
                        R"({"background": [0.1, 0.2, 0.3], "fog": [9, 70, 0.8]}}]})");
    ASSERT_TRUE(h.load("S"));
    const auto& camera = h.component<engine::Camera>("Main Camera");
    // The scene gives three background channels; the alpha is filled in as 1.
    EXPECT_EQ(camera.background, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(camera.fogStart, 9);
    EXPECT_EQ(camera.fogEnd, 70);
    EXPECT_FLOAT_EQ(camera.fogMost, 0.8f);
}

// A material named by a mesh or a reference that neither this scene nor an earlier one
// gives is most likely misspelt: one warning per name, however often it is used.
TEST(SceneLoader, AMaterialNoSceneGivesIsReportedOncePerName) {
    support::Harness h;
    h.log().setEcho(false);
    h.addClass(fielded::classInfo());
    // "knwon" is misspelt on purpose and used by two meshes, while "known" is defined here and is
    // used without a warning.
    const std::string scene = R"({"format": 1, "materials": {"known": {"color": [1, 0, 0, 1]}}, "objects": [
        {"id": 1, "name": "A", "mesh": {"material": "knwon"}},
        {"id": 2, "name": "B", "mesh": {"material": "knwon"}},
        {"id": 3, "name": "C", "mesh": {"material": "known"}}]})";
    h.addSceneText("S", scene);
    h.addSceneText("T", R"({"format": 1, "objects": [{"id": 1, "name": "D", "mesh": {"material": "known"}}]})");
    ASSERT_TRUE(h.load("S"));
    // The second load shows that the name is remembered across loads and not just within one.
    ASSERT_TRUE(h.load("S"));
    ASSERT_TRUE(h.load("T"));  // "known" came with the first scene
    // Five uses in two loads of one scene and one of another leave a single line: the repeats of
    // "knwon" and the use of "known" in T add nothing.
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_EQ(h.log().lines()[0].text,
              R"(scene S: material "knwon" is not in the scene's materials; it has the default colour and no texture)");
}

TEST(SceneLoader, ASceneGivesTheStartingLookOfMaterialsTheProcessDidNotHaveYet) {
    support::Harness h;
    h.addSceneText("S", R"({"format": 1,
        "materials": {"fresh": {"color": [0.5, 0.5, 0.5, 1], "textures": {"_MainTex": "balls/03"}},
                      "used": {"color": [0, 1, 0, 1]}},
        "objects": [{"id": 1, "name": "Ball", "mesh": {"shape": "sphere", "material": "fresh"}}]})");
    // Brings "used" into being in red before the load. The scene asks for green, and the last
    // check expects red, so a scene must not repaint a material that already exists.
    h.runtime().assets().material("used")->setColor({1, 0, 0, 1});
    ASSERT_TRUE(h.load("S"));
    const auto fresh = h.runtime().assets().material("fresh");
    EXPECT_EQ(fresh->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(fresh->texture("_MainTex")->name(), "balls/03");
    EXPECT_EQ(h.runtime().assets().material("used")->color(), (engine::Color{1, 0, 0, 1}));
}

TEST(SceneLoader, ARefusedSceneLeavesNoMaterialOrTextureBehind) {
    support::Harness h;
    h.addClass(fielded::classInfo());
    // Refused at its last object, after the references to "tinted" and a texture were read.
    h.addSceneText("Bad", R"({"format": 1,
        "materials": {"tinted": {"color": [1, 0, 0, 1], "textures": {"_MainTex": "balls/07"}}},
        "objects": [{"id": 1, "name": "Ball", "mesh": {"shape": "sphere", "material": "tinted"},
                     "image": {"sprite": "ui/pause"}},
                    {"id": 2, "name": "Broken", "unknown": true}]})");
    h.addSceneText("Good", R"({"format": 1, "materials": {"tinted": {"color": [0, 0, 1, 1]}},
        "objects": [{"id": 1, "name": "Ball", "mesh": {"shape": "sphere", "material": "tinted"}}]})");
    EXPECT_FALSE(h.load("Bad"));
    // Checked before material("tinted") is called, since asking for a material by name can create
    // it, as the test above does with "used".
    EXPECT_TRUE(h.runtime().assets().materials().empty());
    EXPECT_TRUE(h.runtime().assets().snapshot().textures.empty());
    ASSERT_TRUE(h.load("Good"));
    // Blue proves the refused scene left nothing: a red "tinted" left behind would have kept its
    // colour, because a scene sets only the look of new materials.
    EXPECT_EQ(h.runtime().assets().material("tinted")->color(), (engine::Color{0, 0, 1, 1}));
}

TEST(SceneLoader, ASceneNameNotInTheCatalogKeepsTheCurrentScene) {
    support::Harness h;
    h.addSceneText("Good", R"({"format": 1, "objects": [{"id": 1, "name": "A"}]})");
    ASSERT_TRUE(h.load("Good"));
    h.runtime().loadScene("Level 51");
    // A frame is run before the checks so that a load put off until the next frame would have
    // shown its effect.
    h.frames(1);
    EXPECT_EQ(h.runtime().activeSceneName(), "Good");
    EXPECT_TRUE(h.log().contains("cannot load the scene \"Level 51\": no scene of that name in the catalog"));
}

}  // namespace
