/*
 * Builds a sheet's export address from two arguments whose order must match {0} and {1} in
 * UrlPattern.
 */
#include "core/localization/LocalizationSync.h"

#include "core/TextFormat.h"

namespace Orvel::Core::LocalizationSystem {

using Core::TextFormat;

std::string LocalizationSync::GetUrl(std::string_view tableId, const Sheet& sheet) {
    return TextFormat::Format(UrlPattern, {std::string(tableId), TextFormat::ToText(sheet.Id)});
}

}  // namespace Orvel::Core::LocalizationSystem
