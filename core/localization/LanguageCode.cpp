/*
 * Converts languages to names and back; parsing compares against LanguageName, so the two
 * directions cannot drift apart.
 */
#include "core/localization/LanguageCode.h"

namespace Orvel::Core::LocalizationSystem {

std::string LanguageName(LanguageCode code) {
    switch (code) {
        case LanguageCode::English:
            return "English";
        case LanguageCode::Russian:
            return "Russian";
    }
    return std::to_string(static_cast<std::int32_t>(code));
}

std::optional<LanguageCode> ParseLanguageCode(std::string_view name) {
    for (LanguageCode code : kLanguageCodes) {
        if (LanguageName(code) == name) {
            return code;
        }
    }
    // A number such as "7", which LanguageName gives for an unknown value, does not parse back.
    return std::nullopt;
}

}  // namespace Orvel::Core::LocalizationSystem
