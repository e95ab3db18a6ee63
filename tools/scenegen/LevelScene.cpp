/*
 * Builds the scene of one level from its row: levelScene has the content designed and checked,
 * adds the objects group by group, then wires them together. The SceneFile is the shared state,
 * and objects are found in it by name with s.id, so whatever a wiring step looks up has to be
 * added before it, and a renamed object must be renamed at its look-ups too. Moving pieces take
 * another path: addPieces returns the ids that the pause bindings need, and wireButtons takes
 * them.
 */
#include <map>

#include "Feedback.h"
#include "LevelDesign.h"
#include "Levels.h"
#include "Scenes.h"
#include "Widgets.h"

namespace scenegen {

namespace {

// Pads to two digits: 7 gives "07", 12 stays "12", and 100 keeps its three.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void addBall(SceneFile& s, const LevelRow& row) {
    const int ball = s.add("Player");
    s.tag(ball, "Player");
    s.transform(ball, {0, static_cast<double>(row.startHeight), 0});
    s.object(ball)["rigidBody"] = Json::object();
    // routeClearance in LevelDesign.h counts this radius within its 0.85, so a bigger ball needs a
    // wider route as well.
    s.object(ball)["sphereCollider"] = Json{{"radius", 0.5}};
    s.mesh(ball, "sphere", "ball");
    const int camera = s.add("Main Camera");
    s.transform(camera, {0, row.startHeight + 5.5, 0}, {90, 0, 0});
    // Below the camera the shaft fades into the tier's deep colour: what is near stays
    // clear, and how far an obstacle is reads at a glance.
    s.object(camera)["camera"] =
        Json{{"fov", 60}, {"far", 1000}, {"background", depthColour(row.number)}, {"fog", Json::array({9, 70, 0.8})}};
}

void addSounds(SceneFile& s) {
    s.audio(s.add("LoseSound"), "sfx/lose");
    s.audio(s.add("FinishSound"), "sfx/finish");
    s.audio(s.add("FragmentSound"), "sfx/fragment");
    const int music = s.add("Music");
    s.tag(music, "Music");
    s.audio(music, "music/theme", true, true);
    s.component(music, "dontDestroyMusic")["music"] = SceneFile::ref(music);
}

void addShaft(SceneFile& s, const LevelRow& row) {
    // The walls reach 12 above the start, past the camera, and down below the floors. With a start
    // height of 100, top is 112 and bottom -4, so mid is 54 and tall 116.
    const double top = row.startHeight + 12, bottom = -4;
    const double mid = (top + bottom) / 2, tall = top - bottom;
    // The walls are 1 thick and centred 5.5 out, so their inner faces lie at 5 and the shaft is 10
    // wide; at 12 long they overlap in the corners and leave no gap. A ball of radius 0.5 can
    // bring its centre to 4.5 from the middle on each axis.
    struct Wall { const char* name; const char* tag; V3 position; V3 scale; };
    // Each wall's tag gives the nudge that pushes the ball back into the shaft.
    const Wall walls[] = {{"Wall East", "Wall 1", {5.5, mid, 0}, {1, tall, 12}},
                          {"Wall North", "Wall 2", {0, mid, 5.5}, {12, tall, 1}},
                          {"Wall West", "Wall 3", {-5.5, mid, 0}, {1, tall, 12}},
                          {"Wall South", "Wall 4", {0, mid, -5.5}, {12, tall, 1}}};
    for (const Wall& w : walls) {
        const int id = s.add(w.name);
        s.tag(id, w.tag);
        s.transform(id, w.position, {}, w.scale);
        s.object(id)["boxCollider"] = Json::object();
        s.mesh(id, "box", themedMaterial("shaft_wall", row.number));
    }
    // A strip of light down each corner, in the tier's colour; nothing touches it.
    const char* corners[] = {"Light NE", "Light NW", "Light SW", "Light SE"};
    // The signs follow the order of the names: NE is (+x, +z), NW (-x, +z), SW (-x, -z), SE (+x,
    // -z). A strip 0.16 thick centred at 4.92 ends at 5.0, flush with the walls' inner faces.
    for (int i = 0; i < 4; ++i) {
        const int id = s.add(corners[i]);
        const double x = (i == 0 || i == 3) ? 4.92 : -4.92, z = i < 2 ? 4.92 : -4.92;
        s.transform(id, {x, mid, z}, {}, {0.16, tall, 0.16});
        s.mesh(id, "box", themedMaterial("shaft_light", row.number));
    }
    // One box per colour, stacked: White's top at -1, Grey's 0.05 lower, Black's 0.1 lower,
    // so a ball resting on one floor never touches the one beneath it.
    const double pad = row.whitePad;
    // side is the edge of a square floor. White's comes from the row, while Black's 10 fills the
    // shaft from wall to wall.
    struct Floor { const char* name; const char* tag; double side; double top; const char* material; };
    const Floor floors[] = {{"Floor White", "White", pad, -1.0, "floor_white"},
                            {"Floor Grey", "Grey", 6.0, -1.05, "floor_grey"},
                            {"Floor Black", "Black", 10.0, -1.1, "floor_black"}};
    for (const Floor& f : floors) {
        const int id = s.add(f.name);
        s.tag(id, f.tag);
        // Boxes are placed by their centre, so one that is 2 high sits 1 below its top: White's
        // spans -3 to -1. A ball of radius 0.5 resting on it has its centre at -0.5, which is
        // landingHeight.
        s.transform(id, {0, f.top - 1, 0}, {}, {f.side, 2, f.side});
        s.object(id)["boxCollider"] = Json::object();
        s.mesh(id, "box", f.material);
    }
}

// The pieces, top first. Returns per motion class the lowest instance (the last one the
// clean-up removes), and every blinking instance, for the pause bindings.
struct PauseTargets {
    std::map<std::string, int> lowestOfClass;
    std::vector<int> blinking;
};

PauseTargets addPieces(SceneFile& s, const LevelDesign& design) {
    PauseTargets targets;
    int obstacles = 0, ledges = 0;
    for (const Piece& p : design.pieces) {
        // The names must come out as firstPieceName in Feedback.cpp counts them: ledges and
        // obstacles have separate counters, both from 01 in design order.
        const std::string name = p.deathWall ? "Ledge " + two(++ledges) : "Obstacle " + two(++obstacles);
        const int id = s.add(name);
        s.tag(id, p.deathWall ? "DeathWall" : "Obstacle");
        s.transform(id, p.position, p.rotation, p.scale);
        s.object(id)["boxCollider"] = Json::object();
        s.mesh(id, "box", p.deathWall ? p.material : themedMaterial(p.material, design.level));
        // Turns off the drawing alone: the box collider added above stays in the scene.
        if (p.hiddenAtLoad) s.object(id)["mesh"]["enabled"] = false;
        if (!p.behaviour.empty()) {
            s.component(id, p.behaviour) = p.fields;
            // The pieces come top first, so a later id overwrites an earlier one and the lowest
            // remains: with the same behaviour on Obstacle 03 and Obstacle 07, the map ends with
            // 07. Blinking pieces are all kept, and wireButtons binds them one by one.
            if (p.behaviour == "invisibleObstacle") targets.blinking.push_back(id);
            else targets.lowestOfClass[p.behaviour] = id;
        }
        s.component(id, "destroyObstacles");
    }
    return targets;
}

void addFragments(SceneFile& s, const LevelDesign& design) {
    for (std::size_t i = 0; i < design.fragments.size(); ++i) {
        const int id = s.add("Fragment " + two(static_cast<int>(i) + 1));
        s.tag(id, "Fragment");
        s.transform(id, design.fragments[i], {}, {0.8, 0.8, 0.8});
        s.object(id)["sphereCollider"] = Json{{"radius", 0.5}, {"trigger", true}};
        s.mesh(id, "sphere", "fragment");
    }
}

void addRoute(SceneFile& s, const LevelDesign& design) {
    const int route = s.add("Route");
    // The points run from the start down to the landing, so the number in the name, from 00, is
    // the order in which to fly them.
    for (std::size_t i = 0; i < design.route.points.size(); ++i)
        s.transform(s.add("Route " + two(static_cast<int>(i)), route), design.route.points[i]);
}

// The depth bar down the left edge: its foot is the landing, and its marker slides down
// as the ball falls. It fits a 3:4 screen and sits centred on taller ones.
void addDepthBar(SceneFile& s, int hud, const LevelRow& row) {
    constexpr double length = 1100, marker = 28, inset = 6;
    const int bar = picture(s, "DepthBar", hud, at("left", 40, 0, 40, length), "");
    s.image(bar, "", 0, 0, 0, 0.35);
    const int mark = picture(s, "DepthMarker", bar, at("top", 0, -(inset + marker / 2), marker, marker), "");
    s.image(mark, "", 1, 1, 1, 0.9);
    Json& f = s.component(mark, "depthGauge");
    f["ball"] = SceneFile::ref(s.id("Player"));
    f["startHeight"] = row.startHeight;
    f["landingHeight"] = landingHeight;
    // The marker's centre starts 6 + 14 = 20 below the bar's top and must stop 20 above its foot,
    // so it travels 1100 - 12 - 28 = 1060.
    f["travel"] = length - 2 * inset - marker;
}

// Texts and buttons made here are found again by name in wireBall, wireButtons and addFeedback.
// Countdown has parent 0, not hud, so it does not belong to UILevel.
void addHud(SceneFile& s, const LevelRow& row) {
    const int hud = group(s, "UILevel");
    addDepthBar(s, hud, row);
    label(s, "PointsCaption", hud, at("top-left", 190, -150, 280, 50), "POINTS", 34);
    label(s, "PointsText", hud, at("top-left", 190, -215, 280, 80), "0", 72);
    label(s, "FragmentCaption", hud, at("top-left", 190, -290, 280, 50), "FRAGMENTS", 34);
    label(s, "FragmentText", hud, at("top-left", 190, -350, 280, 70), "0", 60);
    picture(s, "CoinsIcon", hud, at("top", -80, -170, 80, 80), "ui/coin");
    label(s, "CoinsText", hud, at("top", 50, -170, 180, 80), "0", 56);
    const int pause = pushButton(s, "PauseButton", hud, at("top-right", -130, -180, 160, 160), "", 0, "ui/pause");
    s.inactive(pause);
    pushButton(s, "ViewButton", hud, at("top-right", -200, -360, 260, 140), "3\u00BA Person", 40);
    const int twice = pushButton(s, "DoubleButton", hud, at("top-right", -200, -520, 260, 140), "2X", 60);
    label(s, "DoubleCount", twice, at("top-right", -25, -25, 50, 50), "1", 34);
    const int stick = picture(s, "Joystick", hud, at("bottom-left", 250, 280, 360, 360), "ui/joystick_base");
    s.object(stick)["joystick"] = Json::object();
    pushButton(s, "Jump", hud, at("bottom-right", -230, 250, 240, 240), "", 0, "ui/jump");
    // At the top below the coins, between the scores and the buttons: the ball, in the
    // middle of the screen, stays in plain sight.
    label(s, "Countdown", 0, at("top", 0, -310, 416, 130), "3.99", 92);
}

// Objects added later are drawn over earlier ones, so the veil comes first, then the card, then
// the title and buttons. The buttons are 170 high and 210 apart, which leaves 40 between them.
void addPausePanel(SceneFile& s) {
    const int panel = group(s, "PausedPanel", 0, false);
    veil(s, "PauseVeil", panel);
    picture(s, "PauseCard", panel, at("center", 0, 0, 900, 1000), "ui/panel");
    s.display(label(s, "PauseTitle", panel, at("center", 0, 350, 800, 140), "PAUSED", 96));
    pushButton(s, "ResumeButton", panel, at("center", 0, 130, 600, 170), "RESUME", 64);
    pushButton(s, "PauseRestartButton", panel, at("center", 0, -80, 600, 170), "RESTART", 64);
    pushButton(s, "PauseMenuButton", panel, at("center", 0, -290, 600, 170), "MENU", 64);
}

void addGameOverPanel(SceneFile& s) {
    const int panel = group(s, "GameOverPanel", 0, false);
    veil(s, "GameOverVeil", panel);
    picture(s, "GameOverCard", panel, at("center", 0, 0, 900, 900), "ui/panel");
    // addCrash looks this title up by name and hands it to the crash effect.
    s.display(label(s, "GameOverTitle", panel, at("center", 0, 280, 800, 140), "GAME OVER", 96));
    pushButton(s, "GameOverRestartButton", panel, at("center", 0, 40, 600, 170), "RESTART", 64);
    pushButton(s, "GameOverMenuButton", panel, at("center", 0, -180, 600, 170), "MENU", 64);
}

// The summary card fits a 3:4 screen: the points lines, the fragments, the coins lines,
// then the buttons.
void addCompletePanel(SceneFile& s, int level) {
    const int panel = group(s, "LevelCompletePanel", 0, false);
    veil(s, "CompleteVeil", panel);
    picture(s, "CompleteCard", panel, at("center", 0, 0, 980, 1240), "ui/panel");
    s.display(label(s, "CompleteTitle", panel, at("center", 0, 540, 900, 100), "LEVEL " + std::to_string(level) + " COMPLETE", 66));
    // The lines start empty and are handed to the points component in wireBall. They stand at 440,
    // 388, 336 and 284: 48 high with a step of 52 leaves 4 between them.
    for (int i = 0; i < 4; ++i) label(s, "PointsLine" + std::to_string(i), panel, at("center", 0, 440 - 52 * i, 900, 48), "", 38);
    label(s, "FragmentsCaption", panel, at("center", -120, 222, 300, 48), "Fragments", 38);
    label(s, "FragmentsLine", panel, at("center", 110, 222, 200, 48), "", 38);
    for (int i = 0; i < 4; ++i) label(s, "CoinsLine" + std::to_string(i), panel, at("center", 0, 160 - 52 * i, 900, 48), "", 38);
    label(s, "CoinsNote", panel, at("center", 0, -58, 900, 44), "Coins are paid the first time a level is finished", 32);
    // Level 50 is the last, so its button reads MENU; wireButtons makes the same test to choose
    // the binding, and the two must change together.
    pushButton(s, "NextButton", panel, at("center", 0, -190, 640, 160), level < 50 ? "NEXT LEVEL" : "MENU", 64);
    pushButton(s, "CompleteRestartButton", panel, at("center", -170, -400, 300, 150), "RESTART", 48);
    pushButton(s, "CompleteMenuButton", panel, at("center", 170, -400, 300, 150), "MENU", 48);
    // Wakes and starts only when the panel shows: then it counts the level as completed.
    const int counter = s.add("LevelCounter", panel);
    s.tag(counter, "Final Level");
    Json& f = s.component(counter, "levels");
    f["nextlevel"] = level + 1;
    f["finalLevel"] = SceneFile::ref(panel);
    f["intLevelCompleted"] = level - 1;
}

void wireBall(SceneFile& s, int level, int maximum) {
    const int ball = s.id("Player");
    Json& p = s.component(ball, "player");
    p["gameOverUI"] = SceneFile::ref(s.id("GameOverPanel"));
    p["uiLevel"] = SceneFile::ref(s.id("UILevel"));
    p["Paused"] = SceneFile::ref(s.id("PausedPanel"));
    p["final_level"] = SceneFile::ref(s.id("LevelCompletePanel"));
    p["countTimeObj"] = SceneFile::ref(s.id("Countdown"));
    p["countTime"] = SceneFile::textRef(s.id("Countdown"));
    p["pauseButton"] = SceneFile::ref(s.id("PauseButton"));
    p["cameraFirstThird"] = SceneFile::textRef(s.id("ViewButton"));
    p["lose"] = SceneFile::audioRef(s.id("LoseSound"));
    p["finish"] = SceneFile::audioRef(s.id("FinishSound"));
    Json& pts = s.component(ball, "points");
    // Counts levels from 0, as do intAlreadyPlayed below and intLevelCompleted in the summary
    // panel: level 1 uses 0 and level 50 uses 49.
    pts["eachTotalPoints"] = level - 1;
    pts["final_level"] = SceneFile::ref(s.id("LevelCompletePanel"));
    pts["pointsUI"] = Json::array();
    for (int i = 0; i < 4; ++i) pts["pointsUI"].push_back(SceneFile::textRef(s.id("PointsLine" + std::to_string(i))));
    pts["fragmentsFinalLevel"] = SceneFile::textRef(s.id("FragmentsLine"));
    pts["fragmentSound"] = SceneFile::audioRef(s.id("FragmentSound"));
    pts["maxLevelPoints"] = maximum;
    Json& coins = s.component(ball, "gameCoins");
    coins["intAlreadyPlayed"] = level - 1;
    coins["finalLevel"] = SceneFile::ref(s.id("LevelCompletePanel"));
    coins["coinsUILevel"] = Json::array();
    for (int i = 0; i < 4; ++i) coins["coinsUILevel"].push_back(SceneFile::textRef(s.id("CoinsLine" + std::to_string(i))));
    coins["txtCoins"] = SceneFile::textRef(s.id("CoinsText"));
    coins["useMulti"] = SceneFile::ref(s.id("DoubleButton"));
    coins["multiplicateText"] = SceneFile::textRef(s.id("DoubleCount"));
    s.component(ball, "playerSprite")["player"] = SceneFile::materialRef("ball");
    s.component(ball, "Adcaller");
}

void wireButtons(SceneFile& s, int level, const PauseTargets& targets) {
    const int ball = s.id("Player");
    const int flow = s.id("LevelFlow");
    const int pause = s.id("PauseButton"), resume = s.id("ResumeButton");
    s.bind(pause, ball, "player", "PausedOn");
    s.bind(resume, ball, "player", "PausedOff");
    // One pair of bindings per motion class, on its lowest piece. The clean-up removes that piece
    // after the others of its class, so the buttons keep a target for as long as one of them is
    // left.
    for (const auto& [cls, id] : targets.lowestOfClass) {
        s.bind(pause, id, cls, "PausedOn");
        s.bind(resume, id, cls, "PausedOff");
    }
    for (int id : targets.blinking) {
        s.bind(pause, id, "invisibleObstacle", "PausedOn");
        s.bind(resume, id, "invisibleObstacle", "PausedOff");
    }
    s.bind(s.id("Jump"), ball, "player", "Pular");
    s.bind(s.id("ViewButton"), ball, "player", "CameraPerson");
    // The 2X use has to be spent before landing to reach the saved best and the wallet.
    s.bind(s.id("DoubleButton"), ball, "points", "Multiplicate");
    // One press makes two calls, so the points and the coins are both told of the same 2X use.
    s.bind(s.id("DoubleButton"), ball, "gameCoins", "Multiplicating");
    // LevelFlow lies outside the panels, unlike LevelCounter, which has a levels component too, so
    // one target serves all three restart buttons.
    for (const char* restart : {"PauseRestartButton", "GameOverRestartButton", "CompleteRestartButton"})
        s.bind(s.id(restart), flow, "levels", "RestartScene");
    for (const char* menu : {"PauseMenuButton", "GameOverMenuButton", "CompleteMenuButton"})
        s.bind(s.id(menu), ball, "player", "MainMenu");
    if (level < 50) s.bind(s.id("NextButton"), flow, "levels", "NextLevel");
    else s.bind(s.id("NextButton"), ball, "player", "MainMenu");
}

}  // namespace

SceneFile levelScene(int level) {
    const LevelRow& row = levelRow(level);
    const LevelDesign design = designLevel(row);
    // A failed check throws before the scene is begun, so a level with a blocked route yields no
    // scene at all.
    checkDesign(row, design);
    SceneFile s("Level " + std::to_string(level));
    addMaterials(s);
    addBall(s, row);
    const int flow = s.add("LevelFlow");
    s.component(flow, "levels")["nextlevel"] = level + 1;
    addSounds(s);
    addShaft(s, row);
    const PauseTargets targets = addPieces(s, design);
    addFragments(s, design);
    addRoute(s, design);
    addHud(s, row);
    addPausePanel(s);
    addGameOverPanel(s);
    addCompletePanel(s, level);
    wireBall(s, level, levelMaximum(row));
    wireButtons(s, level, targets);
    addFeedback(s, design);
    // Comes last so that it sees the whole scene, feedback included.
    checkTouchTargets(s);
    return s;
}

}  // namespace scenegen
