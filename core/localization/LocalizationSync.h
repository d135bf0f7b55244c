#pragma once

#include <string>
#include <string_view>

#include "core/localization/LocalizationConfigScriptable.h"
#include "core/localization/Sheet.h"
#include "platform/Component.h"

namespace Orvel::Core::LocalizationSystem {

// Names the spreadsheet the language tables are exported from. The export itself is a job
// of the authoring tools; in the game this component does nothing.
class LocalizationSync : public Platform::Component {
public:
    // The comma-separated export of one sheet: {0} is the spreadsheet's id, {1} the sheet's.
    static constexpr std::string_view UrlPattern =
        "https://docs.google.com/spreadsheets/d/{0}/export?format=csv&gid={1}";

    const LocalizationConfigScriptable* config = nullptr;

    // The export address of `sheet` of the spreadsheet `tableId`.
    static std::string GetUrl(std::string_view tableId, const Sheet& sheet);
};

}  // namespace Orvel::Core::LocalizationSystem
