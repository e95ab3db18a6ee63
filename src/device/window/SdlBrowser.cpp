/*
 * Passes web addresses to SDL and logs a refusal or failure, as open returns nothing to its
 * caller.
 */
#include "device/window/SdlBrowser.h"

#include <SDL.h>

#include "device/WebAddress.h"

namespace device {

void SdlBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        log_.warning("not opening \"" + url + "\": not a web address");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) log_.warning("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace device
