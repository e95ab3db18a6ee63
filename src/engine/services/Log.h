#pragma once
// Log: information and warning lines. Written to standard error (unless quiet) and kept
// in memory so tests and tools can read what was logged.
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string text);
    void warning(std::string text);

    void setEcho(bool echo) { echo_ = echo; }
    const std::vector<Line>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    std::size_t count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    void write(Level level, std::string text);
    std::vector<Line> lines_;
    bool echo_ = true;
    static constexpr std::size_t keptLines = 10000;  // oldest lines dropped beyond this
};

}  // namespace engine
