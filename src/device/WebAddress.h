#pragma once
#include <algorithm>
#include <string>

namespace device {

// Whether a web opener may be handed the address: http or https, printable ASCII only.
inline bool isWebAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 127; });
    return scheme && printable;
}

}  // namespace device
