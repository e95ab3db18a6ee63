#pragma once
#include <string>

namespace device {

// Clip names are asset paths like "sfx/lose": no absolute paths, no way out of the folder.
inline bool safeClipName(const std::string& clip) {
    if (clip.empty() || clip.front() == '/' || clip.find('\\') != std::string::npos) return false;
    return clip != ".." && clip.rfind("../", 0) != 0 && clip.find("/../") == std::string::npos;
}

}  // namespace device
