/*
 * Sends both kinds of line through write(), which prints to standard error while echo is on and
 * stores the text without its "warning: " prefix.
 */
#include "engine/services/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::info(std::string text) { write(Level::Info, std::move(text)); }

void Log::warning(std::string text) { write(Level::Warning, std::move(text)); }

void Log::write(Level level, std::string text) {
    if (echo_) {
        std::fprintf(stderr, "%s%s\n", level == Level::Warning ? "warning: " : "", text.c_str());
    }
    // At 10000 lines the oldest 5000 go at once, so the costly shift is rare.
    if (lines_.size() >= keptLines) lines_.erase(lines_.begin(), lines_.begin() + keptLines / 2);
    lines_.push_back({level, std::move(text)});
}

bool Log::contains(const std::string& text) const { return count(text) > 0; }

// Compares whole lines, not parts of them.
std::size_t Log::count(const std::string& text) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                  [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine
