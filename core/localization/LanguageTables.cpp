/*
 * Finds a language's table by walking the list and comparing names; creating appends an entry,
 * while plain lookup changes nothing and gives null for an unknown name.
 */
#include "core/localization/LanguageTables.h"

namespace Orvel::Core::LocalizationSystem {

LanguageTable& LanguageTables::GetOrCreate(std::string_view name) {
    for (Language& language : languages_) {
        if (language.name == name) {
            return language.table;
        }
    }
    // Appending to a deque leaves references to earlier elements valid.
    languages_.push_back({std::string(name), {}});
    return languages_.back().table;
}

const LanguageTable* LanguageTables::Find(std::string_view name) const {
    for (const Language& language : languages_) {
        if (language.name == name) {
            return &language.table;
        }
    }
    return nullptr;
}

}  // namespace Orvel::Core::LocalizationSystem
