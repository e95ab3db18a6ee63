#pragma once
// What the feedback components share: a short effect that runs for a while after it is
// triggered, and reading the number a game text shows.
#include <optional>
#include <string>

namespace game::feel {

// A one-shot effect: `start()` begins it, `advance(dt)` ages it; `progress()` goes from 0
// to 1 over `duration` seconds and `running()` is false before the start and after the end.
class Timeline {
public:
    explicit Timeline(float duration = 1) : duration_(duration) {}
    void start() { age_ = 0; }
    void setDuration(float duration) { duration_ = duration; }
    void advance(float dt) { if (age_ >= 0) age_ += dt; }
    bool running() const { return age_ >= 0 && age_ < duration_; }
    bool started() const { return age_ >= 0; }
    float age() const { return age_; }
    float progress() const;

private:
    float duration_;
    float age_ = -1;
};

// 1 at the start, 0 at the end, falling slowly first (a fade-out).
float fadeOut(float progress);
// 0 at the start, 1 at the end, fast first and settling (an ease-out).
float easeOut(float progress);

// The first decimal number of a text that is a count and not a multiplier tag ("3X",
// "(2X)"): "Total Points:  32" gives 32, "Fragments Points(2X):  2 3X" gives 2.
struct NumberInText {
    std::size_t at = 0, length = 0;
    long long value = 0;
};
std::optional<NumberInText> firstCount(const std::string& text);

}  // namespace game::feel
