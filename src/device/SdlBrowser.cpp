/*
 * Hands an address to the system's opener through SDL once its scheme and characters pass a check;
 * the caller gets no result, as refusals and failures only reach the log.
 */
#include "device/SdlBrowser.h"

#include <SDL.h>

#include <algorithm>

namespace device {

namespace {

bool webAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    // Bytes from 128 up fail whether char is signed or not: they are negative or above 126.
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 127; });
    return scheme && printable;
}

}  // namespace

void SdlBrowser::open(const std::string& url) {
    if (!webAddress(url)) {
        log_.warning("not opening \"" + url + "\": not a web address");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) log_.warning("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace device
