#include "core/localization/LocalizationSync.h"

#include "core/localization/TextFormat.h"

namespace Orvel::Core::LocalizationSystem {

std::string LocalizationSync::GetUrl(std::string_view tableId, const Sheet& sheet) {
    return TextFormat::Format(UrlPattern, {std::string(tableId), TextFormat::ToText(sheet.Id)});
}

}  // namespace Orvel::Core::LocalizationSystem
