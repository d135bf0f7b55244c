#pragma once

#include <string>
#include <vector>

#include "core/localization/Sheet.h"

namespace Orvel::Core::LocalizationSystem {

// Where the language tables are exported from: the spreadsheet, its sheets (one table file
// each) and the project folder that receives the files.
struct LocalizationConfig {
    std::string TableId;
    std::vector<Sheet> Sheets;
    std::string SaveFolder;
};

}  // namespace Orvel::Core::LocalizationSystem
