#pragma once
// The fifty levels as design rows, and the numbers the menu prints about them.
#include <string>
#include <vector>

namespace scenegen {

enum class Tier { Beginner, Intermediary, Advanced };

// One row per level. The pattern lists the layers of the shaft from the top down, one
// character each (see LevelDesign.h for the letters); every letter but 'D' is one object
// tagged "Obstacle".
struct LevelRow {
    int number;
    int startHeight;      // the ball's start height (world y)
    const char* pattern;  // the layers, top first
    int fragments;        // fragments on the way down
    double speed;         // multiplies every rate, speed and frequency of the level
    double whitePad;      // side of the square White floor
};

const std::vector<LevelRow>& levelTable();
const LevelRow& levelRow(int number);

Tier tierOf(int level);
int obstacleCount(const LevelRow& row);
// The best total a run can make without the 2X use: every distance mark (obstacles + 1),
// the White floor (15) and every fragment (3 each).
int levelMaximum(const LevelRow& row);

// The tier sums the menu prints, over the same level ranges as the points code.
inline constexpr int beginnerMaximum = 800;      // levels 1 to 21
inline constexpr int intermediaryMaximum = 912;  // levels 21 to 41
inline constexpr int advancedMaximum = 540;      // levels 41 to 50
int sumOfMaxima(int firstLevel, int lastLevel);

// Throws std::logic_error when the table breaks a rule the game relies on.
void checkLevelTable();

std::string levelFileName(int level);  // "level07.json"

}  // namespace scenegen
