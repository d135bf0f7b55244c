/*
 * Runs the table checker and the table dumper on CSV folders and compares their exit status,
 * report, error stream and JSON. Status 0 stands for clean tables, 1 for tables with faults and 2
 * for a folder that cannot be read. The shipped tables must pass; small tables written to
 * temporary folders supply the faults and the hostile bytes. The last tests follow control
 * characters through both tools, first in the escape functions alone and then from a CSV file to
 * the printed output.
 */
#include "apps/TableTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/TerminalText.h"
#include "support/ScratchFolder.h"

using namespace ZoneControl::App;
namespace fs = std::filesystem;

namespace {

// The game's own tables, checked as a translator would before shipping them.
TEST(TableToolTest, ShippedTablesPassTheCheck) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCheckTables(ZC_RESOURCE_DIR "/Localization", out, err), 0) << out.str();
    EXPECT_EQ(err.str(), "");
    std::smatch english, russian;
    // The two matches keep iterators into this string, so it has to be a named variable that
    // outlives them.
    const std::string report = out.str();
    ASSERT_TRUE(std::regex_search(report, english, std::regex("  English: (\\d+) keys\n")));
    ASSERT_TRUE(std::regex_search(report, russian, std::regex("  Russian: (\\d+) keys\n")));
    EXPECT_EQ(english[1], russian[1]);
    // Equal counts alone would also hold for two empty tables.
    EXPECT_GT(std::stoi(english[1]), 0);
    EXPECT_NE(report.find("\nOK: 0 errors, 0 empty texts, 0 warnings\n"), std::string::npos)
        << report;
}

TEST(TableToolTest, ExitStatusTellsCleanTablesFromFaultyAndUnreadableOnes) {
    const char* tmp = std::getenv("ZC_TEST_TMP");
    const fs::path root = (tmp ? fs::path(tmp) : fs::temp_directory_path()) / "zc-table-tool";
    // An earlier run that stopped halfway may have left its tables here.
    fs::remove_all(root);
    // Each table gets a folder of its own, because the tools take a folder and not a file; the
    // returned path is what they are given. Binary mode keeps the line ends as written on every
    // platform.
    auto write = [&](const std::string& folder, const std::string& text) {
        fs::create_directories(root / folder);
        std::ofstream(root / folder / "Menu.csv", std::ios::binary) << text;
        return (root / folder).string();
    };
    const std::string clean = write("clean", "Key,English,Russian\nplay,Play,\"Играть\"\n");
    const std::string faulty =
        write("faulty", "Key,English,Russian\nplay,Play,Играть\nquit,Quit\nplay,Again,Снова\n");

    struct Case {
        const char* name;
        std::string dir;
        int status;
        const char* inReport;  // in the check's output, or its error stream when unreadable
    };
    const Case cases[] = {
        {"clean", clean, 0, "OK: 0 errors"},
        {"faulty", faulty, 1, "Menu.csv:3: row \"quit\" has 2 cells"},
        {"unreadable", (root / "missing").string(), 2, "cannot read the tables in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out, err;
        EXPECT_EQ(RunCheckTables(c.dir, out, err), c.status);
        // With status 2 the message is on the error stream; otherwise the report is on the normal
        // one.
        EXPECT_NE((c.status == 2 ? err : out).str().find(c.inReport), std::string::npos)
            << out.str() << err.str();

        std::ostringstream json, dumpErr;
        EXPECT_EQ(RunDumpTables(c.dir, json, dumpErr), c.status);
        // A folder that cannot be read leaves no JSON to parse. The faulty table still yields
        // "Играть", since the first text of a repeated key wins over "Снова".
        if (c.status != 2) {
            EXPECT_EQ(nlohmann::ordered_json::parse(json.str())["Russian"]["play"], "Играть");
        }
    }
    // The loop has checked the status already; this run is for the exact wording of the problems,
    // which the dump sends to the error stream so that the JSON stays parseable.
    std::ostringstream json, err;
    RunDumpTables(faulty, json, err);
    EXPECT_EQ(err.str(),
              "Menu.csv:3: row \"quit\" has 2 cells, the header has "
              "3; the row is skipped\n"
              "Menu.csv:4: key \"play\" is already in the English, "
              "Russian tables; the first "
              "text is kept\n");
    fs::remove_all(root);
}

TEST(TableToolTest, ControlCharactersAreShownEscaped) {
    // The explicit length 7 keeps the text after the NUL, where a plain literal would end. The C1
    // literal is split because "31" would otherwise be read as more digits of the hex escape. The
    // last row holds printable multi-byte characters, which must come through unchanged; its C2 A0
    // lies just past the C1 range of C2 80 to C2 9F.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text, Играть", "plain text, Играть"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x9b"
         "31m",
         "c1 \\xc2\\x9b31m"},                                               // CSI in its UTF-8 form
        {"bad \xff\x9b byte, cut \xd0", "bad \\xff\\x9b byte, cut \\xd0"},  // not UTF-8
        {"\xc2\xa0\xe2\x80\x94\xf0\x9f\x8e\xb2", "\xc2\xa0\xe2\x80\x94\xf0\x9f\x8e\xb2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeControls(c.text), c.shown);
    }
    EXPECT_EQ(EscapeJsonControls("{\"k\": \"a\x7f\xc2\x9b\xc2\xa0\"}"),
              "{\"k\": \"a\\u007f\\u009b\xc2\xa0\"}");
}

// A bytes a terminal would act on, other than the line breaks of the output itself.
bool HasRawControls(const std::string& output) {
    for (std::size_t i = 0; i < output.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for values below
        // 0x20.
        const auto byte = static_cast<unsigned char>(output[i]);
        // C2 followed by 80 to 9F is the UTF-8 form of U+0080 to U+009F, so C2 9B counts and C2 A0
        // does not. The length test keeps a C2 at the very end from reading past the string.
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f ||
            (byte == 0xc2 && i + 1 < output.size() &&
             static_cast<unsigned char>(output[i + 1]) >= 0x80 &&
             static_cast<unsigned char>(output[i + 1]) <= 0x9f)) {
            return true;
        }
    }
    return false;
}

// A table cannot reach the translator's terminal: keys, texts, file names and messages with
// escape sequences are printed escaped by the check, and the dump's JSON escapes them too
// while keeping every text as it is.
TEST(TableToolTest, TablesCannotSendEscapeSequencesToTheTerminal) {
    ZoneControl::Testing::ScratchFolder folder("table-tool");
    const std::string evilKey = "bad\x1b]0;x\x07key";
    const std::string evilText =
        "Игр\x7f"
        "ать\xc2\x9b";
    folder.Write("Menu\x1b[2J.csv",
                 "Key,English,Russian\n"
                 "\"" +
                     evilKey +
                     "\",,Текст\n"
                     "play,Play,\"" +
                     evilText +
                     "\"\n"
                     "\"" +
                     evilKey + "\",Again,Снова\n");
    const std::string dir = folder.path().string();

    std::ostringstream out, err;
    EXPECT_EQ(RunCheckTables(dir, out, err), 1) << out.str();
    const std::string report = out.str();
    EXPECT_FALSE(HasRawControls(report)) << report;
    EXPECT_NE(report.find("  Menu\\x1b[2J.csv\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Menu\\x1b[2J.csv:2: English \"bad\\x1b]0;x\\x07key\""),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Menu\\x1b[2J.csv:4: key \"bad\\x1b]0;x\\x07key\" is already in"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\nFAILED: 1 errors, 1 empty texts"), std::string::npos) << report;

    std::ostringstream json, dumpErr;
    EXPECT_EQ(RunDumpTables(dir, json, dumpErr), 1);
    EXPECT_FALSE(HasRawControls(json.str())) << json.str();
    EXPECT_FALSE(HasRawControls(dumpErr.str())) << dumpErr.str();
    // Searching backwards from position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(dumpErr.str().rfind("Menu\\x1b[2J.csv:4: key \"bad\\x1b]0;x\\x07key\"", 0), 0u)
        << dumpErr.str();
    // Parsing undoes the JSON escapes, which shows that the dump changed only the spelling of the
    // texts and not their content.
    const nlohmann::ordered_json tables = nlohmann::ordered_json::parse(json.str());
    EXPECT_EQ(tables["Russian"]["play"], evilText);
    EXPECT_EQ(tables["Russian"][evilKey], "Текст");

    // A folder that cannot be read names itself escaped as well.
    std::ostringstream missingOut, missingErr;
    EXPECT_EQ(RunCheckTables(dir + "/no\x1b[31m", missingOut, missingErr), 2);
    EXPECT_FALSE(HasRawControls(missingErr.str())) << missingErr.str();
    EXPECT_NE(missingErr.str().find("no\\x1b[31m"), std::string::npos) << missingErr.str();
}

}  // namespace
