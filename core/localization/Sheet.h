#pragma once

#include <cstdint>
#include <string>

namespace Orvel::Core::LocalizationSystem {

// One sheet of the translation spreadsheet: its name and the numeric id the spreadsheet gives
// it.
struct Sheet {
    std::string Name;
    std::int64_t Id = 0;

    bool operator==(const Sheet&) const = default;
};

}  // namespace Orvel::Core::LocalizationSystem
