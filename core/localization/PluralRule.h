#pragma once

#include <string>
#include <string_view>

#include "core/localization/LanguageCode.h"

namespace Orvel::Core::LocalizationSystem {

// Which form of a counted word a language uses for a number. English has two (1 coin,
// 2 coins); Russian three (1 монета, 2 монеты, 5 монет), chosen by the last two digits.
enum class PluralForm { One, Few, Many };

PluralForm PluralFormOf(LanguageCode language, long long count);

// The table key of a counted text: `key` followed by "/One", "/Few" or "/Many". Every counted
// text has all three rows, so a language with fewer forms repeats one.
std::string PluralKey(std::string_view key, LanguageCode language, long long count);

}  // namespace Orvel::Core::LocalizationSystem
