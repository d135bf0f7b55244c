/*
 * Runs the table check over the shipped localization folder, over small folders written for a test
 * and over tables held in memory, then compares what it found with exact lists. The tests cover
 * which files are read and in what order, which row wins when a key repeats, the three kinds of
 * issue (errors, empty texts, warnings), the printed report and the exit codes of the check and
 * dump commands. Issues are flattened to strings first, so one comparison covers their number,
 * order, place and wording.
 */
#include "core/localization/TableCheck.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "platform/Resources.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using Orvel::Core::TextFormat;
using Orvel::Core::LocalizationSystem::ReadIssue;
using Orvel::Core::LocalizationSystem::TableCheck;
using Orvel::Core::LocalizationSystem::TableCheckResult;
using Orvel::Core::LocalizationSystem::TableFile;
using Json = nlohmann::ordered_json;

namespace {

using TableFolder = ZoneControl::Testing::ScratchFolder;

std::vector<std::string> Messages(const std::vector<ReadIssue>& issues) {
    std::vector<std::string> messages;
    for (const ReadIssue& issue : issues) {
        messages.push_back(issue.file + ":" + std::to_string(issue.line) + ": " + issue.message);
    }
    return messages;
}

TEST(TableCheckTest, ShippedTablesReadCleanly) {
    const TableCheckResult result = TableCheck::Check(fs::path(ZC_RESOURCE_DIR) / "Localization");
    // The three lists are checked one by one because HasErrors() stays false when there are only
    // empty texts or warnings.
    EXPECT_FALSE(result.HasErrors()) << TableCheck::Report(result);
    EXPECT_TRUE(result.report.emptyTexts.empty()) << TableCheck::Report(result);
    EXPECT_TRUE(result.report.warnings.empty()) << TableCheck::Report(result);
}

TEST(TableCheckTest, ShippedTablesHoldEveryKeyTheGameLooksUpWithItsArguments) {
    const TableCheckResult result = TableCheck::Check(fs::path(ZC_RESOURCE_DIR) / "Localization");
    struct Lookup {
        const char* key;
        // Indices are compared as a set, so a translation may reorder its arguments but may
        // neither drop one nor add one the game does not pass.
        std::set<std::size_t> placeholders;
    };
    const Lookup lookups[] = {
        {"finish", {}},
        {"gameOver", {}},
        {"Plotora/PlayerRoll", {0, 1, 2}},  // player number, first die, second die
        {"Plotora/BotRoll", {0, 1, 2}},
        {"Plotora/PlayerSkip", {0}},  // player number
        {"Plotora/BotSkip", {0}},
        {"Language/English", {}},
        {"Language/Russian", {}},
        {"English", {}},
        {"Russian", {}},
        {"Shop/NoAdsValue", {0}},    // the advert-free time
        {"Shop/NoAdsCost", {0, 1}},  // adverts, minutes
    };
    for (const char* language : {"English", "Russian"}) {
        const auto* table = result.tables.Find(language);
        // Stops the whole test, since the loop below and the comparison of the two languages
        // dereference the tables.
        ASSERT_NE(table, nullptr) << language;
        for (const Lookup& lookup : lookups) {
            SCOPED_TRACE(std::string(language) + " " + lookup.key);
            const std::string* text = table->Find(lookup.key);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(TextFormat::Placeholders(*text), lookup.placeholders) << *text;
        }
    }
    // A real translation: no Russian text of a sentence is the English one. A format made of
    // placeholders and punctuation alone ("{0}. {1}") reads the same in every language.
    const auto isSentence = [](const std::string& text) {
        // A sentence needs a letter outside braces and a space. "{0}. {1}" has the space but no
        // letter, and a single word such as "OK" has the letter but no space, so neither has to
        // differ between languages.
        bool inPlaceholder = false;
        bool hasWord = false;
        // Texts hold UTF-8, whose non-ASCII bytes can be negative as char; isalpha is undefined
        // for those, hence the cast to unsigned char.
        for (const char c : text) {
            if (c == '{' || c == '}') {
                inPlaceholder = c == '{';
            } else if (!inPlaceholder && std::isalpha(static_cast<unsigned char>(c))) {
                hasWord = true;
            }
        }
        return hasWord && text.find(' ') != std::string::npos;
    };
    // Both tables were asserted to exist in the loop above, so the results are dereferenced
    // directly.
    const auto& english = *result.tables.Find("English");
    const auto& russian = *result.tables.Find("Russian");
    std::vector<std::string> same;
    for (const auto& entry : english.entries()) {
        const std::string* other = russian.Find(entry.key);
        if (other != nullptr && *other == entry.text && isSentence(entry.text)) {
            same.push_back(entry.key);
        }
    }
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(same.empty()) << same.front();
}

TEST(TableCheckTest, ReadsTheFolderLikeTheGameAndReportsWhatToFix) {
    TableFolder folder("check");
    folder.Write("b.txt", "Key,English,Russian\nb,B,\nshort,S\n");
    // The two texts of "n" use {0} and {1} in opposite order, and no warning about placeholders is
    // expected for that.
    folder.Write("a.csv", "Key,English,Russian\nb,first,первый\nn,{0} of {1},{1} из {0}\n");
    // The .json file holds the same comma-separated rows as the others. Its header names only
    // English, so the repeated "n" is reported for the English table alone.
    folder.Write("c.json", "Key,English\nonly,Only English\nn,again\n");
    folder.Write("d.csv", "Key\nk,no language\n");
    folder.Write("notes.md", "Key,English\nignored,x\n");
    folder.Write("Sub/e.csv", "Key,English\nignored,x\n");

    const TableCheckResult result = TableCheck::Check(folder.path());
    // notes.md and the file in Sub are absent: the extension counts, and subfolders are not
    // searched.
    EXPECT_EQ(result.files, (std::vector<std::string>{"a.csv", "b.txt", "c.json", "d.csv"}));
    EXPECT_EQ(Messages(result.report.errors),
              (std::vector<std::string>{
                  "b.txt:2: key \"b\" is already in the English, Russian tables; the first text "
                  "is kept",
                  "b.txt:3: row \"short\" has 2 cells, the header has 3; the row is skipped",
                  "c.json:3: key \"n\" is already in the English table; the first text is kept"}));
    // Duplicate rows are not read, so their empty cells are no empty texts.
    EXPECT_TRUE(result.report.emptyTexts.empty());
    EXPECT_EQ(
        Messages(result.report.warnings),
        (std::vector<std::string>{"d.csv:1: the header names no language; the file adds no texts",
                                  ":0: key \"only\" has no Russian text"}));

    // English ends with b, n and only, Russian with b and n, which gives the 3 and 2 keys below.
    const std::string report = TableCheck::Report(result);
    for (const char* line : {"  English: 3 keys\n", "  Russian: 2 keys\n",
                             "  b.txt:3: row \"short\" has 2 cells, the header has 3; the row is "
                             "skipped\n",
                             "  key \"only\" has no Russian text\n",
                             "FAILED: 3 errors, 0 empty texts, 2 warnings\n"}) {
        EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;
    }

    // Errors make the command return 1, yet the full report still goes to the normal output.
    std::ostringstream out, err;
    EXPECT_EQ(TableCheck::RunCheckCommand(folder.path(), out, err), 1);
    EXPECT_EQ(out.str(), report);
}

TEST(TableCheckTest, ListsTheSameFilesAndTextsAsTheGamesResourceLoader) {
    TableFolder folder("listing");
    // The names mix letter case, a leading underscore, a foreign extension, a subfolder and a
    // second suffix, so a difference in filtering or sorting between the two listings would show.
    const char* const files[] = {"b.csv",    "B.txt",     "a.json",     "c.CSV",
                                 "notes.md", "Sub/d.csv", "_first.csv", "z.csv.bak"};
    for (const char* name : files) {
        // Each file starts with a UTF-8 byte order mark and repeats its own name as a key, so the
        // text comparison also catches different handling of the mark and texts paired with the
        // wrong file.
        folder.Write(std::string("Localization/") + name,
                     std::string("\xEF\xBB\xBFKey,English\n") + name + ",x\n");
    }
    Platform::Resources::SetRoot(folder.path());
    const std::vector<Platform::TextAsset> assets =
        Platform::Resources::LoadAllText("Localization");
    // The root is set through a static call and outlives this test, so it is reset before the
    // first assertion that could return early.
    Platform::Resources::SetRoot({});
    const std::vector<TableFile> listed = TableCheck::ListFiles(folder.path() / "Localization");
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(assets.size(), 4u);
    ASSERT_EQ(listed.size(), assets.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].name, fs::path(assets[i].path).filename().string());
        EXPECT_EQ(listed[i].text, assets[i].text);
    }
}

TEST(TableCheckTest, ReportsEmptyTextsAndPlaceholdersThatDifferBetweenLanguages) {
    // "roll" lacks {1} in Russian and is the one warning. "ok" gives none, because the doubled
    // braces in {0}{{1}} are literal text and leave only placeholder 0. "blank" is empty in both
    // languages and counts as two empty texts.
    const TableCheckResult result = TableCheck::Check(std::vector<TableFile>{
        {"a.csv",
         "Key,English,Russian\nroll,{0} rolled {1},{0} выбросил\nok,{0}{{1}},{0}\nblank,,\n"}});
    EXPECT_FALSE(result.HasErrors());
    EXPECT_EQ(result.report.emptyTexts.size(), 2u);
    EXPECT_EQ(Messages(result.report.warnings),
              (std::vector<std::string>{
                  ":0: key \"roll\" has different placeholders: Russian {0}; English {0} {1}"}));
    std::ostringstream out, err;
    // A folder that cannot be read returns 2, apart from the 1 used for errors inside the tables,
    // and the reason goes to the error stream.
    EXPECT_EQ(TableCheck::RunCheckCommand("/no/such/folder", out, err), 2);
    EXPECT_NE(err.str().find("cannot read the tables in /no/such/folder"), std::string::npos);
}

TEST(TableCheckTest, WarnsAboutAGameLanguageWithoutATable) {
    const TableCheckResult result =
        TableCheck::Check(std::vector<TableFile>{{"a.csv", "Key,English\nk,K\n"}});
    // One warning stands for the whole missing language; "k" is not reported as lacking a Russian
    // text as well.
    EXPECT_EQ(Messages(result.report.warnings),
              (std::vector<std::string>{":0: there is no Russian table"}));
}

TEST(TableCheckTest, DumpsLanguagesThenKeysInTableOrder) {
    TableFolder folder("dump");
    // Russian comes before English and z before a, so sorting either level of the dump would break
    // the expected text. The quoted cells hold a comma that must not split them.
    folder.Write("a.csv", "Key,Russian,English\nz,Я,Z\na,\"А, б\",\"A, b\"\n");
    // Neither byte can occur in UTF-8. Each becomes one replacement character, the bytes EF BF BD,
    // so the dump shows two of them.
    folder.Write("b.csv", "Key,English\nbad,\xFF\xFE\n");
    std::ostringstream out, err;
    EXPECT_EQ(TableCheck::RunDumpCommand(folder.path(), out, err), 0);
    EXPECT_EQ(err.str(), "");
    // Bytes that are not UTF-8 are shown replaced rather than failing the dump.
    EXPECT_EQ(out.str(),
              "{\n"
              "  \"Russian\": {\n"
              "    \"z\": \"Я\",\n"
              "    \"a\": \"А, б\"\n"
              "  },\n"
              "  \"English\": {\n"
              "    \"z\": \"Z\",\n"
              "    \"a\": \"A, b\",\n"
              "    \"bad\": \"\xEF\xBF\xBD\xEF\xBF\xBD\"\n"
              "  }\n"
              "}\n");
}

}  // namespace
