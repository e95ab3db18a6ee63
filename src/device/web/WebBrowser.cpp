#include "device/web/WebBrowser.h"

#include <emscripten/emscripten.h>

#include "device/WebAddress.h"

namespace device {

namespace {

// The press that asked for it was a moment ago, so the browser lets the tab open. With
// noopener the browser tells nothing back, not even whether a tab opened.
EM_JS(void, openTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

}  // namespace

void WebBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        log_.warning("not opening \"" + url + "\": not a web address");
        return;
    }
    openTab(url.c_str());
}

}  // namespace device
