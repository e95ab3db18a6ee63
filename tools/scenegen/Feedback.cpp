#include "Feedback.h"

#include <map>
#include <string>
#include <vector>
#include <set>

#include "Levels.h"
#include "Widgets.h"

namespace scenegen {

namespace {

constexpr int popupCount = 4;
constexpr int sparkCount = 14;
constexpr double hintSize = 36;
// Hint lines are a strip each, dark enough to read over the white ball, clear of the
// depth bar at the left edge and stacked a strip apart. They lie above the joystick and
// the jump button and below the ball, which is in the middle of the screen: three strips
// fit there on a 3:4 screen.
constexpr double hintWidth = 940, hintHeight = 48, hintsFrom = 486;
// Transient decoration: the screen checks let it overlap other effects and the card.
constexpr const char* effectTag = "Effect";

// One hint per kind of obstacle, told by its material, in the level where it first appears.
struct KindHint {
    const char* material;
    const char* name;
    const char* text;
};
const KindHint kindHints[] = {
    {"obstacle_spin", "Spin", "Spinning bars: slip by while they turn away"},
    {"obstacle_slide", "Slide", "Sliding blocks: watch where they are heading"},
    {"obstacle_scale", "Grow", "Growing blocks: pass while they are small"},
    {"obstacle_blink", "Blink", "Blinking blocks are still there when unseen"},
    {"deathwall", "Ledge", "Striped ledges end the run too"},
};

std::string two(int n) {
    std::string digits = std::to_string(n);
    if (n < 10) digits.insert(digits.begin(), '0');
    return digits;
}

int effect(SceneFile& s, int id) {
    s.tag(id, effectTag);
    s.inactive(id);
    return id;
}

// The hint line in strip `row` (0 the lowest), centred across the screen; hidden until its
// component shows it.
int hintLine(SceneFile& s, const std::string& name, int row, const std::string& text, double size) {
    const double y = hintsFrom + row * hintHeight;
    const int id = label(s, name, s.id("UILevel"), at("bottom", 0, y, hintWidth, hintHeight), text, size);
    s.image(id, "", 0, 0, 0, 0.45);
    s.inactive(id);
    return id;
}

std::set<std::string> materialsOf(const LevelDesign& design) {
    std::set<std::string> out;
    for (const Piece& p : design.pieces) out.insert(p.material);
    return out;
}

// The materials of every level before `level`; the generator writes the levels in order,
// so each design is made once, here or by the level's own scene.
bool seenBefore(const std::string& material, int level) {
    static std::map<int, std::set<std::string>> known;
    for (int earlier = 1; earlier < level; ++earlier) {
        auto it = known.find(earlier);
        if (it == known.end()) it = known.emplace(earlier, materialsOf(designLevel(levelRow(earlier)))).first;
        if (it->second.count(material)) return true;
    }
    return false;
}

// The scene name of the first piece with this material (pieces are named in design order).
std::string firstPieceName(const LevelDesign& design, const std::string& material) {
    int obstacles = 0, ledges = 0;
    for (const Piece& p : design.pieces) {
        const std::string name = p.deathWall ? "Ledge " + two(++ledges) : "Obstacle " + two(++obstacles);
        if (p.material == material) return name;
    }
    return "";
}

void addPopups(SceneFile& s, int feedback) {
    const int hud = s.id("UILevel");
    Json& f = s.component(feedback, "scorePopup");
    f["pointsText"] = SceneFile::textRef(s.id("PointsText"));
    f["fragmentText"] = SceneFile::textRef(s.id("FragmentText"));
    f["popups"] = Json::array();
    for (int i = 0; i < popupCount; ++i) {
        const int id = effect(s, label(s, "Popup " + std::to_string(i + 1), hud, at("center", 0, 90, 240, 90), "+1", 64));
        f["popups"].push_back(SceneFile::ref(id));
    }
}

// The flash lies in the HUD, beneath the panels, so it never takes a press meant for them.
void addCrash(SceneFile& s, int feedback) {
    const int flash = s.add("CrashFlash", s.id("UILevel"));
    s.ui(flash, at("center", 0, 0, canvasWidth, 4000));
    s.image(flash, "", 1, 0.35, 0.25, 0);
    effect(s, flash);
    Json& f = s.component(feedback, "crashEffect");
    f["gameOverUI"] = SceneFile::ref(s.id("GameOverPanel"));
    f["flash"] = Json{{"image", flash}};
    f["shakeCamera"] = SceneFile::ref(s.id("Main Camera"));
    f["title"] = SceneFile::textRef(s.id("GameOverTitle"));
}

// Above the level-complete panel, in the strip over its card; the sparks fly out flat and
// fall, so none leaves the top of the screen.
void addLanding(SceneFile& s) {
    const int burst = group(s, "LandingBurst");  // first, so the word is drawn over its sparks
    const int grade = effect(s, label(s, "LandingGrade", 0, at("top", 0, -70, 900, 110), "PERFECT", 88));
    s.display(grade);
    Json& f = s.component(s.id("Player"), "landingEffect");
    f["grade"] = SceneFile::textRef(grade);
    f["sparks"] = Json::array();
    for (int i = 0; i < sparkCount; ++i) {
        const int id = effect(s, label(s, "Spark " + two(i + 1), burst, at("top", 0, -70, 60, 60), "\u2022", 90));
        f["sparks"].push_back(SceneFile::ref(id));
    }
}

// The count-up's own text over a summary line, on the line's rectangle; empty until the
// count runs.
int countOver(SceneFile& s, const std::string& lineName) {
    const int line = s.id(lineName);
    const Json& rect = s.object(line)["ui"]["rect"];
    const double size = s.object(line)["text"]["size"].get<double>();
    const int id = label(s, "Counting " + lineName, line, at("center", 0, 0, rect[2].get<double>(), rect[3].get<double>()), "", size);
    s.tag(id, effectTag);  // shown with its line: empty but while the count runs
    return id;
}

void addCountUp(SceneFile& s) {
    const int panel = s.id("LevelCompletePanel");
    // A sticker inside the card's lower edge, below its buttons.
    const int best = effect(s, label(s, "NewBest", panel, at("center", 0, -548, 640, 96), "NEW BEST", 72));
    s.textColor(best, 1, 0.85, 0.3);
    s.display(best);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) names.push_back("PointsLine" + std::to_string(i));
    names.push_back("FragmentsLine");
    for (int i = 0; i < 4; ++i) names.push_back("CoinsLine" + std::to_string(i));
    Json lines = Json::array(), shows = Json::array();
    for (const std::string& name : names) {
        lines.push_back(SceneFile::textRef(s.id(name)));
        shows.push_back(SceneFile::textRef(countOver(s, name)));
    }
    Json& f = s.component(s.add("SummaryCountUp", panel), "summaryCountUp");
    f["lines"] = lines;
    f["shows"] = shows;
    f["bestLine"] = SceneFile::textRef(s.id("PointsLine0"));
    f["newBest"] = SceneFile::ref(best);
}

void addFirstLevelHints(SceneFile& s, int feedback) {
    Json& f = s.component(feedback, "levelHints");
    f["countdown"] = SceneFile::ref(s.id("Countdown"));
    f["controlHints"] = Json::array(
        {SceneFile::ref(hintLine(s, "HintTouch", 2, "Touch: drag the stick to steer, tap JUMP", 36)),
         SceneFile::ref(hintLine(s, "HintKeys", 1, "Keys: W A S D to steer, Space to jump", 36))});
    f["soundHint"] = SceneFile::ref(hintLine(s, "HintSound", 0, "Sound effects: MENU > SOUND > SOUND EFFECTS", 32));
}

void addKindHints(SceneFile& s, const LevelDesign& design) {
    const std::set<std::string> here = materialsOf(design);
    // In the strips of the control hints, which are gone by then; two kinds new in one
    // level get a strip each.
    int row = 1;
    for (const KindHint& k : kindHints) {
        if (!here.count(k.material) || seenBefore(k.material, design.level)) continue;
        const int line = hintLine(s, std::string("Hint ") + k.name, row, k.text, hintSize);
        --row;
        Json& f = s.component(s.add(std::string("Hint ") + k.name + " Watch"), "obstacleHint");
        f["first"] = SceneFile::ref(s.id(firstPieceName(design, k.material)));
        f["ball"] = SceneFile::ref(s.id("Player"));
        f["countdown"] = SceneFile::ref(s.id("Countdown"));
        f["label"] = SceneFile::ref(line);
    }
}

}  // namespace

void addFeedback(SceneFile& s, const LevelDesign& design) {
    const int feedback = s.add("Feedback");
    addPopups(s, feedback);
    addCrash(s, feedback);
    addLanding(s);
    addCountUp(s);
    s.component(feedback, "fragmentGlow")["material"] = SceneFile::materialRef("fragment");
    if (design.level == 1) addFirstLevelHints(s, feedback);
    addKindHints(s, design);
}

}  // namespace scenegen
