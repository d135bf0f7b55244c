/*
 * Loads a folder of language tables, checks them and prints the outcome as a text report or as
 * JSON. Both commands go through Check, which lists and reads the files, feeds them one by one to
 * LanguageTableReader into one shared set of tables, and compares the languages with each other
 * once the last file is in. Problems are collected as data in the result rather than thrown, and
 * reading errors alone decide between exit status 0 and 1. Folder or file failures travel as
 * filesystem_error up to the commands, which turn them into kUnreadable.
 */
#include "core/localization/TableCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "core/TextFormat.h"
#include "core/localization/LanguageCode.h"

namespace Orvel::Core::LocalizationSystem {

using Core::TextFormat;
namespace {

namespace fs = std::filesystem;

// Exit status of a command whose folder cannot be read, apart from tables with errors.
constexpr int kUnreadable = 2;

// The comparison is case-sensitive: "texts.csv" is taken, "texts.CSV" is passed over.
bool IsTableFile(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".csv" || extension == ".txt" || extension == ".json";
}

std::string ReadWholeFile(const fs::path& path) {
    // Binary mode keeps the bytes as stored, so line endings reach the table reader unconverted on
    // every platform.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        // The commands catch only this exception type, so throwing another one here would escape
        // them instead of giving kUnreadable.
        throw fs::filesystem_error("cannot read", path, std::make_error_code(std::errc::io_error));
    }
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // The game's resource loader drops a byte order mark; so does the check.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

// Writes the indices in ascending order, since the set is sorted: 0 and 2 give "{0} {2}".
std::string Describe(const std::set<std::size_t>& indices) {
    if (indices.empty()) {
        return "none";
    }
    std::string text;
    for (std::size_t index : indices) {
        text += (text.empty() ? "{" : " {") + std::to_string(index) + "}";
    }
    return text;
}

// Problems of the tables as a whole, which no single row shows.
void CheckAcrossLanguages(const LanguageTables& tables, std::vector<ReadIssue>& warnings) {
    // The pointers refer into `tables`, which must stay unchanged while this list is in use.
    std::vector<std::pair<std::string, const LanguageTable*>> languages;
    for (LanguageCode code : kLanguageCodes) {
        const std::string name = LanguageName(code);
        const LanguageTable* table = tables.Find(name);
        if (table == nullptr) {
            // An empty file name marks a problem that belongs to no row; Where then prints no
            // position for it. A language without a table is left out below, so it gives this one
            // warning rather than one per key.
            warnings.push_back({"", 0, "there is no " + name + " table"});
        } else {
            languages.emplace_back(name, table);
        }
    }
    // Every key of any game language, in the order first seen.
    std::vector<std::string> keys;
    std::set<std::string, std::less<>> seen;
    for (const auto& [name, table] : languages) {
        for (const LanguageTable::Entry& entry : table->entries()) {
            // insert reports true only for a key not met before. The set gives uniqueness and the
            // vector keeps the order, which the set alone would lose.
            if (seen.insert(entry.key).second) {
                keys.push_back(entry.key);
            }
        }
    }
    for (const std::string& key : keys) {
        // Groups the languages by the set of placeholders their text uses; more than one group
        // means they disagree. With "{0} of {1}" in English and "{0}" in Russian there are two
        // groups, and the message ends "Russian {0}; English {0} {1}", as the map sorts the
        // smaller set first. Order and repetition inside a text make no difference.
        std::map<std::set<std::size_t>, std::vector<std::string>> byPlaceholders;
        for (const auto& [name, table] : languages) {
            const std::string* text = table->Find(key);
            if (text == nullptr) {
                warnings.push_back({"", 0, "key \"" + key + "\" has no " + name + " text"});
            } else {
                // A language lacking the key joins no group, so a missing text is not reported a
                // second time as a placeholder difference.
                byPlaceholders[TextFormat::Placeholders(*text)].push_back(name);
            }
        }
        if (byPlaceholders.size() > 1) {
            std::string message = "key \"" + key + "\" has different placeholders:";
            for (const auto& [indices, names] : byPlaceholders) {
                for (const std::string& name : names) {
                    message += " " + name + " " + Describe(indices) + ";";
                }
            }
            // Drops the semicolon left after the last language.
            message.pop_back();
            warnings.push_back({"", 0, message});
        }
    }
}

// Moves the issues out, leaving `from` with emptied elements; the caller must not read them
// afterwards.
void Append(std::vector<ReadIssue>& to, std::vector<ReadIssue>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

std::string Where(const ReadIssue& issue) {
    if (issue.file.empty()) {
        return "";
    }
    return issue.file + ":" + std::to_string(issue.line) + ": ";
}

}  // namespace

std::vector<TableFile> TableCheck::ListFiles(const fs::path& folder) {
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && IsTableFile(entry.path())) {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order, so sorting makes the reading order, and with it
    // the report, the same on every machine. Uppercase ASCII sorts before lowercase: "B.csv" comes
    // before "a.csv".
    std::sort(paths.begin(), paths.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    std::vector<TableFile> files;
    for (const fs::path& path : paths) {
        files.push_back({path.filename().string(), ReadWholeFile(path)});
    }
    return files;
}

TableCheckResult TableCheck::Check(const std::vector<TableFile>& files) {
    TableCheckResult result;
    for (const TableFile& file : files) {
        result.files.push_back(file.name);
        // Each file is read into the same tables, on top of what earlier files left there, so the
        // order of `files` matters.
        ReadReport report = LanguageTableReader::Read(file.name, file.text, result.tables);
        Append(result.report.errors, report.errors);
        Append(result.report.warnings, report.warnings);
        result.report.emptyTexts.insert(result.report.emptyTexts.end(), report.emptyTexts.begin(),
                                        report.emptyTexts.end());
    }
    // Has to follow the loop: run earlier, it would report keys as missing that a later file still
    // brings.
    CheckAcrossLanguages(result.tables, result.report.warnings);
    return result;
}

TableCheckResult TableCheck::Check(const fs::path& folder) {
    return Check(ListFiles(folder));
}

std::string TableCheck::Report(const TableCheckResult& result) {
    std::ostringstream out;
    out << "Files read: " << result.files.size() << "\n";
    for (const std::string& file : result.files) {
        out << "  " << file << "\n";
    }
    out << "Languages:\n";
    for (const LanguageTables::Language& language : result.tables.languages()) {
        out << "  " << language.name << ": " << language.table.size() << " keys\n";
    }
    const ReadReport& report = result.report;
    if (!report.emptyTexts.empty()) {
        out << "Empty texts: " << report.emptyTexts.size() << "\n";
        for (const EmptyText& empty : report.emptyTexts) {
            out << "  " << empty.file << ":" << empty.line << ": " << empty.language << " \""
                << empty.key << "\"\n";
        }
    }
    if (!report.errors.empty()) {
        out << "Errors: " << report.errors.size() << "\n";
        for (const ReadIssue& error : report.errors) {
            out << "  " << Where(error) << error.message << "\n";
        }
    }
    if (!report.warnings.empty()) {
        out << "Warnings: " << report.warnings.size() << "\n";
        for (const ReadIssue& warning : report.warnings) {
            out << "  " << Where(warning) << warning.message << "\n";
        }
    }
    // The verdict looks at errors only: no errors, 2 empty texts and 3 warnings still give "OK: 0
    // errors, 2 empty texts, 3 warnings".
    out << (result.HasErrors() ? "FAILED" : "OK") << ": " << report.errors.size() << " errors, "
        << report.emptyTexts.size() << " empty texts, " << report.warnings.size() << " warnings\n";
    return out.str();
}

nlohmann::ordered_json TableCheck::Dump(const LanguageTables& tables) {
    // Starting from an object makes an empty set of tables print as {} instead of null. The
    // ordered kind keeps insertion order, where plain nlohmann::json would sort the keys.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const LanguageTables::Language& language : tables.languages()) {
        nlohmann::ordered_json texts = nlohmann::ordered_json::object();
        // A table's keys are unique already, so each pair is appended as it is: setting it by
        // key would look through every key before it.
        auto& object = texts.get_ref<nlohmann::ordered_json::object_t&>();
        object.reserve(language.table.size());
        for (const LanguageTable::Entry& entry : language.table.entries()) {
            object.emplace_back(entry.key, entry.text);
        }
        json[language.name] = std::move(texts);
    }
    return json;
}

int TableCheck::RunCheckCommand(const fs::path& folder, std::ostream& out, std::ostream& err) {
    try {
        const TableCheckResult result = Check(folder);
        out << Report(result);
        // Empty texts and warnings leave the status at 0.
        return result.HasErrors() ? 1 : 0;
    } catch (const fs::filesystem_error& error) {
        err << "cannot read the tables in " << folder.string() << ": " << error.what() << "\n";
        return kUnreadable;
    }
}

// The JSON is written even when rows had errors. Those go to `err`, so `out` holds nothing but
// JSON and can be piped on; warnings and empty texts are left to RunCheckCommand.
int TableCheck::RunDumpCommand(const fs::path& folder, std::ostream& out, std::ostream& err) {
    try {
        const TableCheckResult result = Check(folder);
        // Table files are not required to be valid UTF-8; bad bytes are shown replaced.
        out << Dump(result.tables)
                   .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
        for (const ReadIssue& error : result.report.errors) {
            err << Where(error) << error.message << "\n";
        }
        return result.HasErrors() ? 1 : 0;
    } catch (const fs::filesystem_error& error) {
        err << "cannot read the tables in " << folder.string() << ": " << error.what() << "\n";
        return kUnreadable;
    }
}

}  // namespace Orvel::Core::LocalizationSystem
