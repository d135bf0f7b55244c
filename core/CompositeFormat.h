#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Core {

// Fills "{0}", "{1}", ... of a display format with the arguments; "{{" and "}}" give one
// brace. The framework's score and data texts use it below the interface controls library.
class CompositeFormat {
public:
    // NOTE: a placeholder that names no argument, and a lone brace, are kept as written so a
    // slip in authored data shows on screen instead of failing.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
};

}  // namespace Orvel::Core
