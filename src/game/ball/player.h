#pragma once
// player: the ball of a level. It counts down the start, falls, follows the joystick or
// the W, A, S, D keys and spins while steered, makes the run's one jump, keeps the camera
// above itself, pauses and resumes, and ends the run on contact: an obstacle or the death
// wall loses it, a floor finishes the level, the side walls push the ball back.
// Only an instance on the object tagged "Player" counts down and moves; the pause and
// finish freezes hold any instance's own object.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/ClassInfo.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIText.h"

namespace game {

class player : public engine::Component {
public:
    static const engine::ClassInfo& classInfo();

    engine::Ref<engine::Joystick> _joystick;          // the scene's joystick, found on start
    engine::Vec3 posit{0, 0, 0};                      // where the ball is held while paused or finished
    engine::Ref<engine::GameObject> jump;             // the jump button, found on start
    engine::Ref<engine::GameObject> cameraPlayer;     // the camera, found on start
    engine::Ref<engine::GameObject> gameOverUI;       // scene: game-over panel
    engine::Ref<engine::GameObject> uiLevel;          // scene: shown in play, hidden once finished
    engine::Ref<engine::GameObject> Paused;           // scene: pause panel
    engine::Ref<engine::GameObject> final_level;      // scene: level-complete panel
    engine::Ref<engine::GameObject> countTimeObj;     // scene: hidden when the countdown ends
    engine::Ref<engine::UIText> countTime;            // scene: the countdown text
    engine::Ref<engine::GameObject> pauseButton;      // scene: shown in play
    static inline float cameray = 5.5f;               // camera height above the ball, kept across scenes
    engine::Ref<engine::UIText> cameraFirstThird;     // scene: view label
    float speedJoystick = 7;                          // units/s at full deflection; 0 after any key
    float speedKeyboard = 5;                          // units/s per held key
    std::int32_t moveSpeed = -20;                     // descent along y, units/s; 0 while a jump rises
    engine::Vec3 pulo{};                              // jump velocity, set on start
    bool pular = false;                               // the run's jump has been made
    float currentTime = 0;                            // the countdown, later the jump timer
    float startingTime = 3.99f;                       // the countdown's starting value
    bool countOn = true;
    bool gameOver = false;
    bool pause = false;
    bool levelFinish = false;
    engine::Ref<engine::AudioSource> lose;            // scene: lose sound
    engine::Ref<engine::AudioSource> finish;          // scene: level-finished sound

    void onWake() override;
    void onStart() override;
    void eachFrame() override;
    void onContact(engine::GameObject& other) override;

    void Controle();
    void Pular();
    void PausedOn();
    void PausedOff();
    void MainMenu();
    void CameraPerson();

private:
    void countDown();
    void play();
    void spinByJoystick(float h, float v);
    void jumpStep();
    // The rise lasts from Pular until the jump timer runs out, which restores the descent.
    bool jumpRising() const { return pular && moveSpeed == 0; }
    void move(engine::Vec3 delta);
    void showView(float height, const char* label);
    void playEffect(const engine::Ref<engine::AudioSource>& sound);
    void hitObstacle();
    void land();
    void loseRun();
};

}  // namespace game
