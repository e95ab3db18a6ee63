/*
 * Walks the laid-out elements in list order and turns each into painter calls, so later elements
 * cover earlier ones. The painter only gathers the shapes, so this has to run between its begin()
 * and end(), whereas a picture's first use loads its texture on the spot.
 */
#include "device/UiView.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace device {

namespace {

constexpr float pressedShade = 0.7f;

// Alpha is left alone, so a pressed element darkens without turning more transparent.
engine::Color shaded(engine::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

void drawJoystick(const engine::GameObject& object, const CanvasRect& r, const UiInput& input, UiPainter& painter,
                  bool hasPicture) {
    const float side = std::min(r.width, r.height);
    const CanvasRect base{r.centreX() - side / 2, r.centreY() - side / 2, side, side};
    if (!hasPicture) painter.disc(base, {1, 1, 1, 0.18f});
    const auto offset = input.knob(object).value_or(std::pair{0.0f, 0.0f});
    // With a side of 200 the knob is 90 wide and the reach 55: an offset of length 1 puts the
    // knob's far edge at 55 + 45 = 100, just on the rim of the base.
    const float knob = side * 0.45f, reach = (side - knob) / 2;
    painter.disc({r.centreX() + offset.first * reach - knob / 2, r.centreY() + offset.second * reach - knob / 2,
                  knob, knob},
                 {1, 1, 1, 0.55f});
}

}  // namespace

void drawUi(const std::vector<UiElement>& elements, const UiInput& input, UiPainter& painter,
            TextureCache& textures) {
    for (const UiElement& e : elements) {
        const engine::GameObject* object = e.object.tryGet();
        // The element holds a handle, not the object, and the object may be gone since the layout.
        if (!object) continue;
        const bool pressed = input.showsPressed(*object);
        const auto* image = object->find<engine::UIImage>();
        if (image) {
            const engine::Texture* sprite = image->sprite.tryGet();
            const engine::Color color = shaded(image->color, pressed ? pressedShade : 1.0f);
            if (sprite) {
                const TextureCache::Texture& t = textures.picture(sprite->name());
                painter.picture(e.rect, color, t.id, t.flat);
            } else {
                painter.rect(e.rect, color);
            }
        } else if (pressed) {
            // With no image to darken, a quarter-opaque black rectangle shows the press, placed
            // before the text so that it lies under it.
            painter.rect(e.rect, {0, 0, 0, 0.25f});
        }
        if (object->find<engine::Joystick>()) drawJoystick(*object, e.rect, input, painter, image != nullptr);
        if (const auto* text = object->find<engine::UIText>())
            painter.text(text->text(), text->size, e.rect, text->align,
                         shaded(text->color, pressed ? pressedShade : 1.0f), text->face);
    }
}

}  // namespace device
