#pragma once
// How deep a JSON text nests its arrays and objects, found by one pass over the bytes that
// skips strings and allocates nothing. Every JSON reader of the game (scenes, the catalog,
// the settings, routes) refuses a text nested deeper than maxJsonDepth before parsing it:
// a parser's tree of a million "[" costs tens of bytes per byte of the file.
#include <string>
#include <string_view>

namespace engine {

// Scene files, the deepest of them, nest 7 levels; the settings and routes fewer.
inline constexpr int maxJsonDepth = 64;

// Empty when the text nests at most maxDepth deep; else what is wrong, as in
// "nested deeper than 64 levels at byte 65".
std::string jsonNestingProblem(std::string_view text, int maxDepth = maxJsonDepth);

}  // namespace engine
