#include "game/ball/player.h"

#include <array>
#include <cstdio>
#include <string>

#include "engine/core/Platform.h"
#include "engine/core/Transform.h"
#include "game/assembly/Vocabulary.h"
#include "game/ball/Keyboard.h"
#include "game/ball/Landing.h"

namespace game {

using engine::Vec3;

namespace {

constexpr float firstPersonHeight = 0.5f;
constexpr float thirdPersonHeight = 5.5f;
constexpr const char* firstPersonLabel = "1\u00ba Person";
constexpr const char* thirdPersonLabel = "3\u00ba Person";
constexpr float countdownEnd = 1.0f;
constexpr std::int32_t descentSpeed = -20;

struct WallNudge {
    const char* tag;
    Vec3 nudge;
};

// Each side wall pushes the ball back towards the middle of the shaft.
constexpr std::array<WallNudge, 4> wallNudges{{
    {tags::Wall1, {-0.6f, 0, 0}},
    {tags::Wall2, {0, 0, -0.6f}},
    {tags::Wall3, {0.6f, 0, 0}},
    {tags::Wall4, {0, 0, 0.6f}},
}};

// General format with up to seven significant digits: 3.99 - 1/60 shows "3.973333".
std::string countdownText(float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(seconds));
    return buffer;
}

}  // namespace

const engine::ClassInfo& player::classInfo() {
    static const auto info = engine::ClassBuilder<player>("player")
        .field("gameOverUI", &player::gameOverUI)
        .field("uiLevel", &player::uiLevel)
        .field("Paused", &player::Paused)
        .field("final_level", &player::final_level)
        .field("countTimeObj", &player::countTimeObj)
        .field("countTime", &player::countTime)
        .field("pauseButton", &player::pauseButton)
        .field("cameraFirstThird", &player::cameraFirstThird)
        .field("lose", &player::lose)
        .field("finish", &player::finish)
        .action("Pular", &player::Pular)
        .action("PausedOn", &player::PausedOn)
        .action("PausedOff", &player::PausedOff)
        .action("MainMenu", &player::MainMenu)
        .action("CameraPerson", &player::CameraPerson)
        .build();
    return info;
}

void player::onWake() {
    const int person = runtime().settings().getInt(settingKeys::person);
    if (person == 1) showView(firstPersonHeight, firstPersonLabel);
    if (person == 0) showView(thirdPersonHeight, thirdPersonLabel);
}

void player::onStart() {
    _joystick = runtime().findJoystick();
    jump = runtime().findActive(names::Jump);
    cameraPlayer = runtime().findActive(names::MainCamera);
    pulo = {0, 6, 0};
    gameOver = false;
    pause = false;
    currentTime = startingTime;
}

void player::eachFrame() {
    const bool ball = gameObject().compareTag(tags::Player);
    if (ball && countOn) countDown();
    // The frame in which the countdown ends is already a frame of play.
    if (ball && !gameOver && !pause && !levelFinish && !countOn) play();
    if (pause) transform().setPosition(posit);
    if (levelFinish) {
        transform().setPosition(posit);
        uiLevel->setActive(false);
    }
}

void player::countDown() {
    currentTime -= runtime().frameTime();
    countTime->setText(countdownText(currentTime));
    if (currentTime <= countdownEnd) {
        countOn = false;
        countTimeObj->setActive(false);
    }
}

void player::play() {
    const float dt = runtime().frameTime();
    pauseButton->setActive(true);
    Controle();
    const float h = _joystick->horizontal();
    const float v = _joystick->vertical();
    move(Vec3(h * speedJoystick, 0, v * speedJoystick) * dt);
    move(Vec3(0, static_cast<float>(moveSpeed) * dt, 0));
    // The camera is placed before the jump step, so in a rising frame it lags one step.
    cameraPlayer->transform().setPosition(transform().position() + Vec3(0, cameray, 0));
    uiLevel->setActive(true);
    spinByJoystick(h, v);
    if (jumpRising()) jumpStep();
}

void player::Controle() {
    const float dt = runtime().frameTime();
    for (const KeyStep& step : keySteps) {
        if (!runtime().keyHeld(step.key)) continue;
        transform().rotate(step.spin);
        speedJoystick = 0;  // from the first key on, the joystick only spins the ball
        move(step.direction * (speedKeyboard * dt));
    }
}

void player::spinByJoystick(float h, float v) {
    if (h > 0) transform().rotate({0, 2, 0});
    if (h < 0) transform().rotate({0, -2, 0});
    if (v > 0) transform().rotate({0, 0, 2});
    if (v < 0) transform().rotate({0, 0, -2});
}

void player::jumpStep() {
    const float dt = runtime().frameTime();
    currentTime -= dt;
    move(pulo * dt);
    if (currentTime <= 0) {
        currentTime = 0;
        moveSpeed = descentSpeed;
    }
}

void player::move(Vec3 delta) { transform().setPosition(transform().position() + delta); }

// The rise runs on the timer as the countdown left it, just at or below one second.
void player::Pular() {
    if (pular) return;  // one jump per run
    moveSpeed = 0;
    jump->setActive(false);
    pular = true;
}

void player::PausedOn() {
    pause = true;
    posit = transform().position();
    Paused->setActive(true);
}

void player::PausedOff() {
    pause = false;
    Paused->setActive(false);
}

void player::MainMenu() { runtime().loadScene(scenes::Menu); }

void player::CameraPerson() {
    engine::Settings& settings = runtime().settings();
    const int person = settings.getInt(settingKeys::person);
    if (person == 0) {
        cameray = firstPersonHeight;
        settings.setInt(settingKeys::person, 1);
        cameraFirstThird->setText(firstPersonLabel);
    }
    if (person == 1) {
        cameray = thirdPersonHeight;
        settings.setInt(settingKeys::person, 0);
        cameraFirstThird->setText(thirdPersonLabel);
    }
}

void player::showView(float height, const char* label) {
    cameray = height;
    cameraFirstThird->setText(label);
}

// ---- Contacts: the tag of the other object decides; a game object has one tag.

void player::onContact(engine::GameObject& other) {
    const std::string& t = other.tag();
    if (t == tags::Obstacle) {
        hitObstacle();
        return;
    }
    if (landing::isFloor(other)) {
        land();
        return;
    }
    for (const WallNudge& wall : wallNudges) {
        if (t == wall.tag) {
            move(wall.nudge);
            return;
        }
    }
    if (t == tags::DeathWall) loseRun();
}

void player::hitObstacle() {
    if (gameOver) return;  // the run is already lost: no second sound
    loseRun();
}

// A run lands once (see Landing.h): a later floor contact plays nothing and keeps the
// snapshot. A landing after a crash still finishes the level.
void player::land() {
    if (levelFinish) return;
    playEffect(finish);
    levelFinish = true;
    final_level->setActive(true);
    posit = transform().position();
}

void player::loseRun() {
    playEffect(lose);
    gameOver = true;
    gameOverUI->setActive(true);
}

void player::playEffect(const engine::Ref<engine::AudioSource>& sound) {
    if (runtime().settings().getInt(settingKeys::sounds) == 1) sound->play();
}

}  // namespace game
