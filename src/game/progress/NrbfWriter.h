#pragma once
// Writes one object as an MS-NRBF stream in the layout of the reference writer: the header
// (root id 1), one library (id 2), the class record with its members' names, types and
// inline values (arrays as references), one array record per array member in member order
// (ids 3, 4, ...), the end record.
#include <string_view>
#include <vector>

#include "game/progress/NrbfStream.h"

namespace game::nrbf {

inline constexpr std::string_view libraryName = "SaveRecords, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

std::vector<unsigned char> write(const Object& object);

}  // namespace game::nrbf
