#pragma once

#include <stdexcept>
#include <string>

namespace Orvel::Core::LocalizationSystem {

// A text lookup found no table for the current language ("Language not found: " + name) or
// no such key in it ("Translation not found: " + key).
class KeyNotFoundError : public std::runtime_error {
public:
    explicit KeyNotFoundError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Orvel::Core::LocalizationSystem
