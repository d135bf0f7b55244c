#include "apps/SimulateMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/headless/Simulation.h"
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

// The bar is redrawn in place only on a terminal; into a log it is one line at the end.
TEST(SimulateModeTest, OffATerminalTheProgressIsOneLineAtTheEnd) {
    ZoneControl::Testing::ScratchFolder folder("simulate");
    Options options = OneSmallMatch(folder.path() / "stats.json");
    options.matches = 4;
    std::ostringstream out, err;
    ASSERT_EQ(RunSimulate(options, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "[##############################] 100%  4/4 matches\n");
}

// The matches are shared out among threads as they come free; what is printed and written
// must not depend on how many there were. Only the timing line differs. Without --jobs there
// is a thread per core.
TEST(SimulateModeTest, AnyNumberOfThreadsPrintsAndWritesTheSameStatistics) {
    constexpr int kMatches = 24;
    ZoneControl::Testing::ScratchFolder folder("simulate");
    std::string firstText;
    std::string firstJson;
    for (int jobs : {1, 3, 8, 0}) {
        SCOPED_TRACE(jobs);
        const fs::path json = folder.path() / ("stats-" + std::to_string(jobs) + ".json");
        Options options = OneSmallMatch(json);
        options.matches = kMatches;
        options.players = 3;
        options.rules = {"checkOther"};
        if (jobs > 0) {
            options.jobs = jobs;
        }
        std::ostringstream out, err;
        ASSERT_EQ(RunSimulate(options, out, err), 0) << err.str();
        std::string text = out.str();
        const std::size_t timing = text.find("\nPlayed in ");
        ASSERT_NE(timing, std::string::npos) << text;
        const int threads =
            jobs > 0
                ? jobs
                : std::min(kMatches, ZoneControl::Frontend::Headless::Simulation::DefaultJobs());
        const std::string named =
            threads == 1 ? " with 1 thread (" : " with " + std::to_string(threads) + " threads (";
        EXPECT_NE(text.find(named, timing), std::string::npos) << text;
        text.erase(timing);
        std::ifstream in(json, std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(in), {}};
        if (jobs == 1) {
            firstText = text;
            firstJson = written;
            EXPECT_NE(written.find("\"matches\": 24"), std::string::npos) << written;
        } else {
            EXPECT_EQ(text, firstText);
            EXPECT_EQ(written, firstJson);
        }
    }
}
