#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Core::LocalizationSystem {

// A language of the interface. Its name is the column name in the language tables, the
// folder name of its sprites and sounds, and the stored choice.
enum class LanguageCode : std::int32_t { English = 0, Russian = 1 };

// Every language, in code order (selectors list them so).
inline constexpr std::array<LanguageCode, 2> kLanguageCodes = {LanguageCode::English,
                                                               LanguageCode::Russian};

// "English" or "Russian"; a value outside the enumeration is named by its number.
std::string LanguageName(LanguageCode code);

// The language with exactly this name (case-sensitive); none for any other text.
std::optional<LanguageCode> ParseLanguageCode(std::string_view name);

}  // namespace Orvel::Core::LocalizationSystem
