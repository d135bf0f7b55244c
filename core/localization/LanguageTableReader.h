#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization/LanguageTables.h"

namespace Orvel::Core::LocalizationSystem {

// Something worth telling about one place of a table file. `line` is the 1-based physical
// line of the file where the row (or header) begins: a row that starts inside a quoted cell
// spanning lines, or after a "[Newline]" outside quotes, is reported at the line its first
// character is on.
struct ReadIssue {
    std::string file;
    std::size_t line = 0;
    std::string message;

    bool operator==(const ReadIssue&) const = default;
};

// A key whose text in a language is empty (the game shows nothing for it).
struct EmptyText {
    std::string file;
    std::size_t line = 0;
    std::string language;
    std::string key;

    bool operator==(const EmptyText&) const = default;
};

struct ReadReport {
    // Rows that were not taken in full: a row shorter than the header is skipped; a key a
    // language already holds keeps its first text there.
    std::vector<ReadIssue> errors;
    // Rows that were read but look like slips: a header that names no language, an empty key.
    std::vector<ReadIssue> warnings;
    std::vector<EmptyText> emptyTexts;

    bool operator==(const ReadReport&) const = default;
};

// Reads the text of one table file (a spreadsheet sheet exported as comma-separated text)
// into shared tables. Pure: no I/O and no logging; the caller decides what to tell.
//
// The steps, in an order that matters because they interact:
//  1. every "[Newline]" becomes a line break;
//  2. quoted runs are found: a double quote, at least one character, the nearest following
//     double quote (so a run may span lines, and there is no escaped quote);
//  3. each run, in order, is protected: its quotes dropped, "," written "[comma]" and line
//     breaks "[newline]"; every occurrence of the run's exact text in the current text is
//     replaced, not only the one found;
//  4. the text is split at line breaks, empty lines dropped (a white-space line is a row);
//  5. the first line is the header: cells trimmed; each cell after the first names a
//     language, whose table is created if missing;
//  6. every further line is a row: cells split at ",", trimmed, then "[comma]" and
//     "[newline]" restored; the first cell is the key, cell k the text for header cell k.
//
// Unlike a reader that gives up at the first bad row, every good row of the file is kept.
class LanguageTableReader {
public:
    static ReadReport Read(std::string_view file, std::string_view text, LanguageTables& tables);

    // Step 1 alone: every "[Newline]" replaced by a line break.
    static std::string ReplaceMarkers(std::string_view text);

    // Strips white space (ASCII and the Unicode space, line and paragraph separators, in
    // UTF-8) from both ends.
    static std::string_view Trim(std::string_view text);
};

}  // namespace Orvel::Core::LocalizationSystem
