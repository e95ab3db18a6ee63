#pragma once
// The window's frame loop.
#include "device/window/WindowDevice.h"
#include "engine/core/Runtime.h"

namespace device {

class Window;

// Runs frames until the window closes, SIGINT/SIGTERM, or options.frames ran; calls
// runtime.quit() (the onQuit hooks) on every way out; returns the process exit status.
int runWindow(Window& window, engine::Runtime& runtime, const WindowOptions& options);

}  // namespace device
