#pragma once

#include <string>

#include "platform/Graphic.h"
#include "platform/TextAnchor.h"

namespace Platform {

// A line or block of interface text drawn in the element's rectangle.
class Text : public Graphic {
public:
    Text() { color = Color::Black(); }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
};

}  // namespace Platform
