// The scene-file names of the UI component kinds.
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace engine {

// The name is a function-local static, built on the first call and kept until the program exits,
// so the returned reference stays valid for callers that hold on to it; the other className()
// definitions below work the same way.
const std::string& UIRect::className() const {
    static const std::string name = "UIRect";
    return name;
}

const std::string& UIText::className() const {
    static const std::string name = "UIText";
    return name;
}

const std::string& UIImage::className() const {
    static const std::string name = "UIImage";
    return name;
}

const std::string& Button::className() const {
    static const std::string name = "Button";
    return name;
}

const std::string& Toggle::className() const {
    static const std::string name = "Toggle";
    return name;
}

const std::string& Joystick::className() const {
    static const std::string name = "Joystick";
    return name;
}

}  // namespace engine
