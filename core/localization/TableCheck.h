#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localization/LanguageTableReader.h"
#include "core/localization/LanguageTables.h"

namespace Orvel::Core::LocalizationSystem {

// One table file as the game gets it: its name and its text.
struct TableFile {
    std::string name;
    std::string text;
};

struct TableCheckResult {
    std::vector<std::string> files;  // in reading order
    LanguageTables tables;
    // Reading errors and warnings of every file, in reading order; then warnings about the
    // tables as a whole (a game language without a table, a key missing from a language,
    // placeholders that differ between languages), which carry no file and line 0.
    ReadReport report;

    bool HasErrors() const { return !report.errors.empty(); }
};

// The translators' check: reads a folder of table files exactly as the game reads its own,
// and reports what a translator has to fix.
class TableCheck {
public:
    // The table files of `folder` as the game lists them: the .csv, .txt and .json files
    // directly in it, sorted by file name (bytewise), each without a leading byte order
    // mark. Throws std::filesystem::filesystem_error
    // when the folder cannot be listed or a file cannot be read.
    static std::vector<TableFile> ListFiles(const std::filesystem::path& folder);

    // Reads the files in order into one set of tables, as the game does.
    static TableCheckResult Check(const std::vector<TableFile>& files);
    static TableCheckResult Check(const std::filesystem::path& folder);

    // A text report: files read, keys per language, empty texts, errors and warnings, and a
    // closing verdict line.
    static std::string Report(const TableCheckResult& result);

    // Language, then key to text, in table order.
    static nlohmann::ordered_json Dump(const LanguageTables& tables);

    // The command-line modes: print to `out`, diagnostics to `err`. The exit status is 0
    // when every file reads cleanly, 1 when a file has reading errors and 2 when the folder
    // or one of its files cannot be read.
    static int RunCheckCommand(const std::filesystem::path& folder, std::ostream& out,
                               std::ostream& err);
    static int RunDumpCommand(const std::filesystem::path& folder, std::ostream& out,
                              std::ostream& err);
};

}  // namespace Orvel::Core::LocalizationSystem
