#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TextAnchor.h"

namespace Platform {

// Text placed in the world at its object's position, drawn by the camera like a sprite.
class WorldText : public Component {
public:
    std::string text;
    // 0 uses the font's own size.
    int fontSize = 0;
    // World units per font unit.
    float characterSize = 1.0f;
    Color color = Color::White();
    // Which point of the text sits at the object's position.
    TextAnchor alignment = TextAnchor::UpperLeft;
    int sortingOrder = 0;
};

}  // namespace Platform
