/*
 * Replays saved fuzz inputs as an ordinary test, with no fuzzer running. A table pairs each corpus
 * folder with a check function; the files in that folder are read as raw bytes and passed to it,
 * and an empty string back means the properties held. Checks that need the disk get a path from
 * Scratch. A second test pins two helpers with fixed examples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/AdsSettingsChecks.h"
#include "fuzz/CommandLineChecks.h"
#include "fuzz/InputScriptChecks.h"
#include "fuzz/IntListChecks.h"
#include "fuzz/MatchStateChecks.h"
#include "fuzz/MediaHeadersChecks.h"
#include "fuzz/ProgressChecks.h"
#include "fuzz/RecordsChecks.h"
#include "fuzz/StatisticsChecks.h"

namespace fs = std::filesystem;

namespace {

// Creates the folder with its parents and keeps what is already in it, so files from an earlier
// input or run may still be there.
fs::path Scratch(const std::string& name) {
    const char* tmp = std::getenv("ZC_TEST_TMP");
    // The null test matters because a path cannot be built from a null pointer.
    const fs::path folder =
        fs::path(tmp != nullptr ? tmp : fs::temp_directory_path().string()) / "fuzz_replay" / name;
    fs::create_directories(folder);
    return folder;
}

struct Target {
    const char* corpus;
    std::function<std::string(const std::string&)> fault;
};

// Every saved input of every fuzz target, through the same check the fuzzer runs: the seeds
// and whatever the fuzzer kept as interesting must keep holding the target's properties.
TEST(CorpusReplayTest, EverySavedInputKeepsItsTargetsProperties) {
    const std::vector<Target> targets = {
        {"int_list", [](const std::string& s) { return ZoneControl::Fuzz::IntListFault(s); }},
        {"game_progress",
         [](const std::string& s) { return ZoneControl::Fuzz::GameProgressFault(s); }},
        {"level_progress",
         [](const std::string& s) { return ZoneControl::Fuzz::LevelProgressFault(s); }},
        {"statistics", [](const std::string& s) { return ZoneControl::Fuzz::StatisticsFault(s); }},
        {"ads_settings",
         [](const std::string& s) {
             return ZoneControl::Fuzz::AdsSettingsFault(s, Scratch("ads_settings"));
         }},
        {"input_script",
         [](const std::string& s) { return ZoneControl::Fuzz::InputScriptFault(s); }},
        {"command_line",
         [](const std::string& s) { return ZoneControl::Fuzz::CommandLineFault(s); }},
        {"match_state", [](const std::string& s) { return ZoneControl::Fuzz::MatchStateFault(s); }},
        {"media_headers",
         [](const std::string& s) {
             // The folder must exist before the check runs: opening the file for writing creates
             // no folders, and the check reports no fault when its write fails, so every input
             // would pass unread.
             return ZoneControl::Fuzz::MediaHeadersFault(s, Scratch("media_headers") / "input");
         }},
        {"records", [](const std::string& s) { return ZoneControl::Fuzz::RecordsFault(s); }},
    };
    const fs::path root = fs::path(ZC_RESOURCE_DIR) / ".." / "tests" / "fuzz" / "corpus";
    for (const Target& target : targets) {
        std::vector<fs::path> inputs;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / target.corpus)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
        // Directory order is unspecified; sorting keeps failures in the same order between runs.
        std::sort(inputs.begin(), inputs.end());
        // Without a minimum, an empty folder would pass with nothing checked.
        EXPECT_GE(inputs.size(), 8u) << target.corpus;
        for (const fs::path& input : inputs) {
            std::ifstream stream(input, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(stream),
                                    std::istreambuf_iterator<char>()};
            EXPECT_EQ(target.fault(bytes), "") << target.corpus << "/" << input.filename().string();
        }
    }
}

// The helpers the round-trip checks rest on: a wrong split or print would hide faults.
TEST(CorpusReplayTest, HelpersSplitAndPrintAsTheParsersRead) {
    using ZoneControl::Fuzz::Arguments;
    using ZoneControl::Fuzz::EventLine;
    // The length 8 counts six characters, the NUL and the 5; without it the string would end at
    // the NUL. The literal is split because \05 would be read as one octal character.
    EXPECT_EQ(Arguments(std::string("--seed\0"
                                    "5",
                                    8)),
              (std::vector<std::string>{"--seed", "5"}));
    // Empty input means no arguments, not one empty argument.
    EXPECT_EQ(Arguments(""), std::vector<std::string>{});
    ZoneControl::Frontend::Sdl::InputScript::Event event{0.1, {}, -3, 7, 1};
    event.action = ZoneControl::Frontend::Sdl::InputScript::Action::Release;
    // 0.1 prints in its shortest exact form, and the event's last field, 1, is not printed.
    EXPECT_EQ(EventLine(event), "0.1 release -3 7");
}

}  // namespace
