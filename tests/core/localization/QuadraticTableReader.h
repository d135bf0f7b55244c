#pragma once

#include <string_view>

#include "core/localization/LanguageTableReader.h"

namespace Orvel::Core::LocalizationSystem::Reference {

// The straightforward reader the game used first: every quoted run rewrites the whole text.
// Too slow for large tables, but its steps map one to one onto the documented ones, so the
// fast reader is checked against it.
struct QuadraticTableReader {
    static ReadReport Read(std::string_view file, std::string_view text, LanguageTables& tables);
};

}  // namespace Orvel::Core::LocalizationSystem::Reference
