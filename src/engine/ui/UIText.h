#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A line of UTF-8 text drawn in its object's UIRect.
class UIText : public Component {
public:
    enum class Align { Left, Center, Right };
    const std::string& className() const override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float size = 48;
    Color color{};
    Align align = Align::Center;

private:
    std::string text_;
};

}  // namespace engine
