// The entry point of the window device's module, which the application loads only when it
// opens a window (the headless game and the tools load none of SDL's libraries).
#include <type_traits>

#include "device/window/Window.h"

extern "C" __attribute__((visibility("default"))) device::WindowDevice* dropshaftCreateWindowDevice(engine::Log& log) {
    return new device::Window(log);
}

static_assert(std::is_same_v<decltype(dropshaftCreateWindowDevice), device::CreateWindowDevice>);
