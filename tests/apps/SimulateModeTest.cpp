#include "apps/SimulateMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "support/ScratchFolder.h"

using namespace ZoneControl::App;
namespace fs = std::filesystem;

namespace {

Options OneSmallMatch(const fs::path& json) {
    Options options;
    options.mode = RunMode::Simulate;
    options.matches = 1;
    options.players = 2;
    options.size = 15;
    options.seed = 3;
    options.jsonFile = json.string();
    return options;
}

// A --json path that cannot be opened is refused before any match is played: one line, no
// progress bar, no statistics, and no folder made for it.
TEST(SimulateModeTest, AJsonFileThatCannotBeOpenedIsRefusedBeforeTheFirstMatch) {
    ZoneControl::Testing::ScratchFolder folder("simulate");
    fs::create_directories(folder.path() / "a-folder");
    const fs::path cases[] = {folder.path() / "missing" / "stats.json", folder.path() / "a-folder"};
    for (const fs::path& json : cases) {
        SCOPED_TRACE(json.string());
        std::ostringstream out, err;
        EXPECT_EQ(RunSimulate(OneSmallMatch(json), out, err), 2);
        EXPECT_EQ(err.str(),
                  "zonecontrol: cannot write the statistics to '" + json.string() + "'\n");
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

TEST(SimulateModeTest, WritesTheStatisticsAsJsonAndReportsAFullDisk) {
    // The bot search reports a walled-in territory on the error level; in a match that is an
    // ordinary skip, and the only error line a match may write.
    Platform::CaptureLog log;
    ZoneControl::Testing::ScratchFolder folder("simulate");
    const fs::path json = folder.path() / "stats.json";
    std::ostringstream out, err;
    ASSERT_EQ(RunSimulate(OneSmallMatch(json), out, err), 0) << err.str();
    std::ifstream in(json);
    const nlohmann::json stats = nlohmann::json::parse(in);
    EXPECT_EQ(stats["matches"], 1);
    EXPECT_EQ(stats["seed"], 3);

    // The file opens, but the statistics do not fit: a failed write, not a success.
    if (fs::exists("/dev/full")) {
        std::ostringstream fullOut, fullErr;
        EXPECT_EQ(RunSimulate(OneSmallMatch("/dev/full"), fullOut, fullErr), 1);
        EXPECT_NE(fullErr.str().find("zonecontrol: cannot write the statistics to '/dev/full'\n"),
                  std::string::npos)
            << fullErr.str();
    }
    for (const std::string& line : log.Texts(Platform::LogLevel::Error)) {
        EXPECT_EQ(line.rfind("markerPlaces.Count = ", 0), 0u) << line;
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Exception), 0u);
}

}  // namespace
