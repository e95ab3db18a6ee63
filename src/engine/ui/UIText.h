#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A line of UTF-8 text drawn in its object's UIRect.
class UIText : public Component {
public:
    enum class Align { Left, Center, Right };
    // The body face for reading; the display face for the title and the big words.
    enum class Face { Body, Display };
    const std::string& className() const override;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    float size = 48;
    Color color{};
    Align align = Align::Center;
    Face face = Face::Body;

private:
    std::string text_;
};

}  // namespace engine
