#pragma once
// Mip levels made on the CPU: the software renderer's own mipmap path costs tens of
// milliseconds of shader compilation per texture format, these images take microseconds.
#include <vector>

namespace device {

// The next mip level of an image of `channels` bytes a pixel: each pixel the rounded mean
// of a 2x2 block (of a 2x1 or 1x2 one at an edge that is one pixel wide).
std::vector<unsigned char> halve(const std::vector<unsigned char>& in, int width, int height, int channels);

// The number of levels of a full chain down to 1x1.
int mipLevels(int width, int height);

}  // namespace device
