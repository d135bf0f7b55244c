#include "apps/TableTool.h"

#include <filesystem>
#include <ostream>

#include "apps/TerminalText.h"
#include "core/localization/TableCheck.h"

namespace ZoneControl::App {

using namespace Orvel::Core::LocalizationSystem;
namespace fs = std::filesystem;

namespace {

// Exit status of a command whose folder cannot be read, apart from tables with errors.
constexpr int kUnreadable = 2;

void Escape(ReadIssue& issue) {
    issue.file = EscapeControls(issue.file);
    issue.message = EscapeControls(issue.message);
}

// The result as the report shows it: every name, key and message from the tables escaped,
// so a table cannot send the translator's terminal escape sequences.
TableCheckResult Printable(const TableCheckResult& result) {
    TableCheckResult printable;
    for (const std::string& file : result.files) {
        printable.files.push_back(EscapeControls(file));
    }
    for (const LanguageTables::Language& language : result.tables.languages()) {
        printable.tables.GetOrCreate(EscapeControls(language.name)) = language.table;
    }
    printable.report = result.report;
    for (ReadIssue& issue : printable.report.errors) {
        Escape(issue);
    }
    for (ReadIssue& issue : printable.report.warnings) {
        Escape(issue);
    }
    for (EmptyText& empty : printable.report.emptyTexts) {
        empty.file = EscapeControls(empty.file);
        empty.language = EscapeControls(empty.language);
        empty.key = EscapeControls(empty.key);
    }
    return printable;
}

std::string Where(const ReadIssue& issue) {
    if (issue.file.empty()) {
        return "";
    }
    return EscapeControls(issue.file) + ":" + std::to_string(issue.line) + ": ";
}

int Unreadable(const std::string& dir, const fs::filesystem_error& error, std::ostream& err) {
    err << "cannot read the tables in " << EscapeControls(dir) << ": "
        << EscapeControls(error.what()) << "\n";
    return kUnreadable;
}

}  // namespace

int RunCheckTables(const std::string& dir, std::ostream& out, std::ostream& err) {
    try {
        const TableCheckResult result = TableCheck::Check(fs::path(dir));
        out << TableCheck::Report(Printable(result));
        return result.HasErrors() ? 1 : 0;
    } catch (const fs::filesystem_error& error) {
        return Unreadable(dir, error, err);
    }
}

int RunDumpTables(const std::string& dir, std::ostream& out, std::ostream& err) {
    try {
        const TableCheckResult result = TableCheck::Check(fs::path(dir));
        // Table files are not required to be valid UTF-8; bad bytes are shown replaced.
        out << EscapeJsonControls(
                   TableCheck::Dump(result.tables)
                       .dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << "\n";
        for (const ReadIssue& error : result.report.errors) {
            err << Where(error) << EscapeControls(error.message) << "\n";
        }
        return result.HasErrors() ? 1 : 0;
    } catch (const fs::filesystem_error& error) {
        return Unreadable(dir, error, err);
    }
}

}  // namespace ZoneControl::App
