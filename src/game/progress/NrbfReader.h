#pragma once
// Reads one MS-NRBF stream of the kind NrbfWriter writes, in any layout the format allows:
// any positive distinct object ids, any number of libraries, array records before or after
// the class record or inline as member values, members in any order. Members keep their
// stream order; the caller takes them by name.
//
// Throws FormatError, and never reads outside the bytes or allocates more than a small
// multiple of their size, when the bytes are not such a stream: truncated, a record type
// other than those above, an unsupported member or primitive type, a version other than
// 1.0, a bad length prefix, a negative count or length, a length beyond the bytes left, a
// non-positive or duplicated id, a member name given twice, a reference to a missing object,
// to an array of another type or to an array another member refers to, an unknown library,
// or bytes after the end record.
// A Boolean is true for any non-zero byte.
#include <optional>
#include <span>

#include "game/progress/NrbfStream.h"

namespace game::nrbf {

// The root object; nullopt when the root is an array rather than a class object.
std::optional<Object> readRoot(std::span<const unsigned char> bytes);

}  // namespace game::nrbf
