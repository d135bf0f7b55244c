#include "apps/TableTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

using namespace ZoneControl::App;
namespace fs = std::filesystem;

namespace {

// The game's own tables, checked as a translator would before shipping them.
TEST(TableToolTest, ShippedTablesPassTheCheck) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCheckTables(ZC_RESOURCE_DIR "/Localization", out, err), 0) << out.str();
    EXPECT_EQ(err.str(), "");
    std::smatch english, russian;
    const std::string report = out.str();
    ASSERT_TRUE(std::regex_search(report, english, std::regex("  English: (\\d+) keys\n")));
    ASSERT_TRUE(std::regex_search(report, russian, std::regex("  Russian: (\\d+) keys\n")));
    EXPECT_EQ(english[1], russian[1]);
    EXPECT_GT(std::stoi(english[1]), 0);
    EXPECT_NE(report.find("\nOK: 0 errors, 0 empty texts, 0 warnings\n"), std::string::npos)
        << report;
}

TEST(TableToolTest, ExitStatusTellsCleanTablesFromFaultyAndUnreadableOnes) {
    const char* tmp = std::getenv("ZC_TEST_TMP");
    const fs::path root = (tmp ? fs::path(tmp) : fs::temp_directory_path()) / "zc-table-tool";
    fs::remove_all(root);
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
        EXPECT_NE((c.status == 2 ? err : out).str().find(c.inReport), std::string::npos)
            << out.str() << err.str();

        std::ostringstream json, dumpErr;
        EXPECT_EQ(RunDumpTables(c.dir, json, dumpErr), c.status);
        if (c.status != 2) {
            EXPECT_EQ(nlohmann::ordered_json::parse(json.str())["Russian"]["play"], "Играть");
        }
    }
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

}  // namespace
