#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "core/localization/LanguageTableReader.h"
#include "core/localization/TableCheck.h"

namespace Orvel::Core::LocalizationSystem::Fuzz {

// Reads `text` as a table file and checks what must hold for any input. Returns a
// description of the first broken property, or the empty string.
inline std::string LanguageTableFault(std::string_view text) {
    LanguageTables tables;
    const ReadReport report = LanguageTableReader::Read("fuzz.csv", text, tables);

    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const auto* issues : {&report.errors, &report.warnings}) {
        for (const ReadIssue& issue : *issues) {
            if (issue.file != "fuzz.csv" || issue.line < 1 || issue.line > lines) {
                return "issue outside the file: line " + std::to_string(issue.line);
            }
        }
    }
    for (const EmptyText& empty : report.emptyTexts) {
        if (empty.line < 1 || empty.line > lines) {
            return "empty text outside the file: line " + std::to_string(empty.line);
        }
        const LanguageTable* table = tables.Find(empty.language);
        if (table == nullptr || table->Find(empty.key) == nullptr ||
            !table->Find(empty.key)->empty()) {
            return "empty text that is not in the tables: " + empty.key;
        }
    }

    // The same text read again gives the same tables and report.
    LanguageTables again;
    if (LanguageTableReader::Read("fuzz.csv", text, again) != report || again != tables) {
        return "reading is not deterministic";
    }
    // Reading it a second time into the same tables adds nothing: every row is a duplicate.
    LanguageTableReader::Read("fuzz.csv", text, again);
    if (again != tables) {
        return "a second reading changed the tables";
    }

    // Every text can be shown as JSON, whatever its bytes.
    TableCheck::Dump(tables).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return {};
}

}  // namespace Orvel::Core::LocalizationSystem::Fuzz
