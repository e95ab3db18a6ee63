#pragma once
// The words the scenes and the code share: tags, object names, scene names, setting keys.
// All tag and name tests are exact, case-sensitive string equality.
#include <string>

namespace game {

namespace tags {
inline constexpr const char* Player = "Player";
inline constexpr const char* Obstacle = "Obstacle";
inline constexpr const char* White = "White";
inline constexpr const char* Grey = "Grey";
inline constexpr const char* Black = "Black";
inline constexpr const char* Fragment = "Fragment";
inline constexpr const char* Wall1 = "Wall 1";
inline constexpr const char* Wall2 = "Wall 2";
inline constexpr const char* Wall3 = "Wall 3";
inline constexpr const char* Wall4 = "Wall 4";
inline constexpr const char* DeathWall = "DeathWall";
inline constexpr const char* Music = "Music";
inline constexpr const char* HintKeys = "HintKeys";  // the hint that names the keys
inline constexpr const char* SaveGame = "Save Game";
inline constexpr const char* LevelUI = "LevelUI";
inline constexpr const char* CheckPointsBeginner = "CheckPointsBeginner";
inline constexpr const char* CheckPointsIntermediary = "CheckPointsIntermediary";
inline constexpr const char* CheckPointsAdvanced = "CheckPointsAdvanced";
inline constexpr const char* BlockIntermediary = "Block Intermediary";
inline constexpr const char* BlockAdvanced = "Block Advanced";
inline constexpr const char* BlockIntermediary2 = "Block Intermediary 2";
inline constexpr const char* BlockAdvanced2 = "Block Advanced 2";
inline constexpr const char* FinalLevel = "Final Level";
inline constexpr const char* FireBall = "Fire Ball";
inline constexpr const char* CrackedBall = "Cracked Ball";
}  // namespace tags

namespace names {
inline constexpr const char* Player = "Player";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* PauseButton = "PauseButton";
inline constexpr const char* ResumeButton = "ResumeButton";
inline constexpr const char* MainCamera = "Main Camera";
inline constexpr const char* PointsText = "PointsText";
inline constexpr const char* FragmentText = "FragmentText";
inline constexpr const char* Music = "Music";
inline constexpr const char* HintKeys = "HintKeys";  // the hint that names the keys
}  // namespace names

namespace scenes {
inline constexpr const char* Menu = "Menu";
inline constexpr int firstLevel = 1;
inline constexpr int lastLevel = 50;
// "Level " followed by the number in decimal, without leading zeros.
inline std::string level(int number) { return "Level " + std::to_string(number); }
}  // namespace scenes

namespace settingKeys {
inline constexpr const char* person = "person";
inline constexpr const char* sounds = "sounds";
inline constexpr const char* music = "music";
inline constexpr const char* firstsprite = "firstsprite";
}  // namespace settingKeys

}  // namespace game
