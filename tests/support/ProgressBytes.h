#pragma once
// Progress files changed on purpose: the trailing check put right after a change, so a test
// reaches the checks behind it.
#include <cstdint>
#include <string>

namespace support {

// CRC-32 as zip and PNG use it, written bit by bit here so that the game's table-driven one
// is checked against the standard, not against itself.
inline std::uint32_t crc32(const unsigned char* bytes, std::size_t count) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// The progress file (any byte container) with its last four bytes the check of the rest.
template <class Bytes>
Bytes resealed(Bytes bytes) {
    const std::uint32_t c = crc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<typename Bytes::value_type>(c >> (8 * i));
    return bytes;
}

}  // namespace support
