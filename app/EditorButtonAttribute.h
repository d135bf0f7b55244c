#pragma once

#include <string>
#include <utility>

namespace Orvel::Core {

// Marks a field the scene editor shows as a button with a caption. No effect at run time.
struct EditorButtonAttribute {
    EditorButtonAttribute() = default;
    EditorButtonAttribute(std::string text, bool showInfo)
        : text(std::move(text)), showInfo(showInfo) {}

    std::string text;
    bool showInfo = true;
};

}  // namespace Orvel::Core
