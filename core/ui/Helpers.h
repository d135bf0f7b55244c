#pragma once

#include <ranges>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace Orvel::Core::Helps {

// Stepping through a list and a few string conversions.
class Helpers {
public:
    // id + add; past the end lands on 0 and below 0 on the last index. There is no remainder:
    // any step past the end gives 0.
    static int GetCycledID(int id, int length, int add);

    // `_name` followed by every element's text, `separator` between two consecutive elements.
    template <std::ranges::input_range Range>
    static std::string GetArrayString(std::string_view _name, const Range& elements,
                                      std::string_view separator) {
        std::ostringstream text;
        text << _name;
        bool first = true;
        for (const auto& element : elements) {
            if (!first) {
                text << separator;
            }
            text << element;
            first = false;
        }
        return text.str();
    }

    // "x,y,z" or "(x,y,z)". Parts that are missing or not numbers read as 0, with one warning
    // line for the text.
    static Platform::Vec3 StringToVector3(std::string_view sVector);
    // "x,y" or "(x,y)", read like StringToVector3.
    static Platform::Vec2 StringToVector2(std::string_view sVector);
};

}  // namespace Orvel::Core::Helps
