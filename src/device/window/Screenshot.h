#pragma once
#include <string>

namespace device {

// Reads the frame just drawn (before the buffers are swapped) and writes it as a PNG.
bool writeScreenshot(const std::string& path, int width, int height, std::string* error);

}  // namespace device
