#pragma once
// Draws the laid-out UI elements: each element's picture (a plain panel without a texture),
// the joystick's knob, then its text. A held button or toggle is drawn darker.
#include <vector>

#include "device/TextureCache.h"
#include "device/UiPainter.h"
#include "device/layout/UiInput.h"
#include "device/layout/UiLayout.h"

namespace device {

void drawUi(const std::vector<UiElement>& elements, const UiInput& input, UiPainter& painter,
            TextureCache& textures);

}  // namespace device
