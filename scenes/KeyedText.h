#pragma once

#include <string>
#include <vector>

namespace ZoneControl::Scenes {

// A text of the language tables as a screen decides it: its key and the values of its
// placeholders, looked up when shown so that a change of language follows.
struct KeyedText {
    std::string key;
    std::vector<std::string> values;
    bool operator==(const KeyedText&) const = default;
};

}  // namespace ZoneControl::Scenes
