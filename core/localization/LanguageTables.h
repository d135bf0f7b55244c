#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "core/localization/LanguageTable.h"

namespace Orvel::Core::LocalizationSystem {

// Every language's table, by language name (compared exactly), in the order the languages
// first appeared. Several table files add to the same tables.
class LanguageTables {
public:
    struct Language {
        std::string name;
        LanguageTable table;

        bool operator==(const Language&) const = default;
    };

    // The table named `name`, created empty when there is none. References stay valid as
    // further tables are created.
    LanguageTable& GetOrCreate(std::string_view name);

    const LanguageTable* Find(std::string_view name) const;

    const std::deque<Language>& languages() const { return languages_; }
    std::size_t size() const { return languages_.size(); }
    bool empty() const { return languages_.empty(); }
    void clear() { languages_.clear(); }

    bool operator==(const LanguageTables&) const = default;

private:
    std::deque<Language> languages_;
};

}  // namespace Orvel::Core::LocalizationSystem
