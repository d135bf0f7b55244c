/*
 * Checks typed reads and writes that PlayerData passes to the current PreferenceStore. A setter
 * writes its value and saves at once, and a getter returns the default without storing it. Lists
 * of int travel as text joined by a separator, with rules of their own for empty, damaged and
 * missing lists. An in-memory store that counts keys and saves serves these checks; the last test
 * uses SQLite and kills a child process to show that a set value has already reached the file.
 */
#include "core/PlayerData.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using Orvel::Core::PlayerData;
using Platform::CaptureLog;
using Platform::LogLevel;
using Platform::MemoryPreferenceStore;
using Platform::PreferenceStore;
using Platform::SqlitePreferenceStore;

namespace {

// PlayerData over a fresh in-memory store.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<MemoryPreferenceStore>();
        store_ = store.get();
        PreferenceStore::SetCurrent(std::move(store));
    }
    void TearDown() override { PreferenceStore::SetCurrent(nullptr); }

    MemoryPreferenceStore* store_ = nullptr;
};

// The stored int is compared with 1, not with zero, so 2 and -1 read as false. A stored int also
// wins over the default, as the rows with a default of true and an expected false show.
TEST_F(PlayerDataTest, BoolIsTrueOnlyForTheStoredOne) {
    struct Case {
        const char* what;
        std::function<void()> store;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"missing, default true", [] {}, true, true},
        {"missing, default false", [] {}, false, false},
        {"1", [] { PlayerData::SetInt("flag", 1); }, false, true},
        {"0", [] { PlayerData::SetInt("flag", 0); }, true, false},
        {"2", [] { PlayerData::SetInt("flag", 2); }, true, false},
        {"-1", [] { PlayerData::SetInt("flag", -1); }, true, false},
        {"string \"1\"", [] { PlayerData::SetString("flag", "1"); }, false, false},
    };
    for (const Case& c : cases) {
        store_->DeleteAll();
        c.store();
        EXPECT_EQ(PlayerData::GetBool("flag", c.defaultValue), c.expected) << c.what;
    }
}

TEST_F(PlayerDataTest, ReadingAMissingBoolDoesNotCreateIt) {
    EXPECT_TRUE(PlayerData::GetBool("GDPR_Accepted", true));
    EXPECT_FALSE(store_->HasKey("GDPR_Accepted"));
}

TEST_F(PlayerDataTest, BoolsAreStoredAsOneAndZero) {
    PlayerData::SetBool("flag", false);
    EXPECT_EQ(PlayerData::GetInt("flag", 5), 0);
    PlayerData::SetBool("flag", true);
    EXPECT_EQ(PlayerData::GetInt("flag", 5), 1);
}

TEST_F(PlayerDataTest, EverySetterWritesThenSaves) {
    struct Case {
        const char* setter;
        std::function<void()> set;
        std::function<bool()> stored;
    };
    const Case cases[] = {
        {"SetInt", [] { PlayerData::SetInt("k", 3); },
         [] { return PlayerData::GetInt("k", 0) == 3; }},
        {"SetFloat", [] { PlayerData::SetFloat("k", 0.75f); },
         [] { return PlayerData::GetFloat("k", 0) == 0.75f; }},
        {"SetString", [] { PlayerData::SetString("k", "v"); },
         [] { return PlayerData::GetString("k", "") == "v"; }},
        {"SetBool", [] { PlayerData::SetBool("k", true); },
         [] { return PlayerData::GetBool("k", false); }},
        {"SetListInt",
         [] {
             PlayerData::SetListInt("k", {4, 5}, ':');
         },
         [] { return PlayerData::GetString("k", "") == "4:5"; }},
    };
    for (const Case& c : cases) {
        store_->DeleteAll();
        // DeleteAll may itself count as a change, so it is saved before the baseline is taken.
        store_->Save();
        const int savesBefore = store_->SaveCount();
        c.set();
        // One save and no unsaved changes together prove the order: saving first would also count
        // one but leave the write pending.
        EXPECT_EQ(store_->SaveCount(), savesBefore + 1) << c.setter;
        EXPECT_FALSE(store_->HasUnsavedChanges()) << c.setter << " saved before writing";
        EXPECT_TRUE(c.stored()) << c.setter;
    }
}

TEST_F(PlayerDataTest, GettersNeitherWriteNorSave) {
    PlayerData::GetInt("a", 1);
    PlayerData::GetFloat("b", 1);
    PlayerData::GetString("c", "x");
    PlayerData::GetBool("d", true);
    PlayerData::GetListInt("e", "0:2", ':');
    EXPECT_EQ(store_->KeyCount(), 0u);
    EXPECT_EQ(store_->SaveCount(), 0);
}

TEST_F(PlayerDataTest, SaveFlushesTheStore) {
    PlayerData::Save();
    EXPECT_EQ(store_->SaveCount(), 1);
}

TEST(PlayerDataListEncoding, GetStringByListInt) {
    struct Case {
        std::vector<int> list;
        char separator;
        std::string expected;
    };
    // The separator stands between values and not after them, so a single value has none and an
    // empty list gives an empty text.
    const Case cases[] = {
        {{7}, ':', "7"},
        {{-1, -1, -1, -1}, ':', "-1:-1:-1:-1"},
        {{}, ':', ""},
        {{0, 2}, ':', "0:2"},
        {{-2147483647 - 1, 2147483647}, ':', "-2147483648:2147483647"},
        {{1, 2, 3}, ',', "1,2,3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerData::GetStringByListInt(c.list, c.separator), c.expected);
    }
}

TEST_F(PlayerDataTest, ListsReadTheDefaultUntilWritten) {
    EXPECT_EQ(PlayerData::GetListInt("savedPlayerPlaces", "0:2", ':'), (std::vector<int>{0, 2}));
    EXPECT_FALSE(store_->HasKey("savedPlayerPlaces"));
    PlayerData::SetListInt("savedPlayerPlaces", {3, 1}, ':');
    EXPECT_EQ(PlayerData::GetListInt("savedPlayerPlaces", "0:2", ':'), (std::vector<int>{3, 1}));
    EXPECT_EQ(PlayerData::GetString("savedPlayerPlaces", ""), "3:1");
}

TEST_F(PlayerDataTest, WellFormedStoredListsParse) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    };
    // A plus sign and leading zeros are accepted, so +5:-0:007 reads as 5, 0 and 7. This is looser
    // than the text of a level, where a plus is refused.
    const Case cases[] = {
        {"5", {5}},
        {"-1:-1:-1:-1", {-1, -1, -1, -1}},
        {"+5:-0:007", {5, 0, 7}},
        {"-2147483648:2147483647", {-2147483647 - 1, 2147483647}},
    };
    CaptureLog capture;
    for (const Case& c : cases) {
        PlayerData::SetString("list", c.text);
        EXPECT_EQ(PlayerData::GetListInt("list", "9", ':'), c.expected) << c.text;
    }
    EXPECT_TRUE(capture.lines.empty());
}

// Any list written reads back as itself, whatever the default; the empty list included.
TEST_F(PlayerDataTest, EveryListReadsBackAsWritten) {
    // The fixed seed repeats the same lists on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261225u);
    std::uniform_int_distribution<int> length(0, 50);
    std::uniform_int_distribution<int> anyInt(std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max());
    std::uniform_int_distribution<int> pick(0, 9);
    const int edges[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, -1,
                         1};
    std::vector<std::vector<int>> lists = {{}, {0}, {-1}, {std::numeric_limits<int>::min()}};
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> list(static_cast<std::size_t>(length(random)));
        for (int& value : list) {
            // Rolls 0 to 4 take an entry of edges and 5 to 9 any int, so about half the values are
            // edge cases: roll 3 gives -1.
            const int roll = pick(random);
            value = roll < 5 ? edges[roll] : anyInt(random);
        }
        lists.push_back(std::move(list));
    }
    CaptureLog capture;
    for (const std::vector<int>& list : lists) {
        for (char separator : {':', ','}) {
            PlayerData::SetListInt("list", list, separator);
            // A default that parses to one value, 7 or 8. An empty list mistaken for a missing one
            // would read as that value and fail.
            const std::string defaultText(1, separator == ':' ? '7' : '8');
            ASSERT_EQ(PlayerData::GetListInt("list", defaultText, separator), list)
                << "stored as \"" << PlayerData::GetString("list", "") << '"';
        }
    }
    EXPECT_TRUE(capture.lines.empty()) << ::testing::PrintToString(capture.Texts());
}

// The lone separator marks a list that was written and is empty. An empty text could not do so,
// since it counts as damaged and would bring back the default 0:2.
TEST_F(PlayerDataTest, AnEmptyListIsStoredAsTheSeparatorAlone) {
    PlayerData::SetListInt("savedPlayerPlaces", {}, ':');
    EXPECT_EQ(PlayerData::GetString("savedPlayerPlaces", "?"), ":");
    EXPECT_TRUE(PlayerData::GetListInt("savedPlayerPlaces", "0:2", ':').empty());
    // The text form itself is unchanged: no separator around nothing.
    EXPECT_EQ(PlayerData::GetStringByListInt({}, ':'), "");
}

TEST_F(PlayerDataTest, ADamagedListReadsAsTheDefaultWithOneWarning) {
    // One bad piece spoils the whole list and no readable part is kept: 1::2 and 1:2: contain an
    // empty piece, and 1;2 has the wrong separator. Values one past either int limit are refused
    // rather than wrapped.
    const char* damaged[] = {"",     "1::2", "a:1",        "1:2:",       "99999999999", " 1",
                             "1 ",   ":1",   "-",          "+",          "+-1",         "1.5",
                             "0x10", "1;2",  "2147483648", "-2147483649"};
    for (const char* text : damaged) {
        PlayerData::SetString("savedPlayerTemplates", text);
        const int saves = store_->SaveCount();
        CaptureLog capture;
        EXPECT_EQ(PlayerData::GetListInt("savedPlayerTemplates", "-1:-1:-1:-1", ':'),
                  (std::vector<int>{-1, -1, -1, -1}))
            << '"' << text << '"';
        ASSERT_EQ(capture.lines.size(), 1u) << '"' << text << '"';
        EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);
        EXPECT_NE(capture.lines[0].text.find("\"savedPlayerTemplates\""), std::string::npos);
        EXPECT_NE(capture.lines[0].text.find("(\"" + std::string(text) + "\")"), std::string::npos)
            << capture.lines[0].text;
        // The damaged text is left for inspection, not rewritten by a read.
        EXPECT_EQ(PlayerData::GetString("savedPlayerTemplates", "?"), text);
        EXPECT_EQ(store_->SaveCount(), saves);
    }
}

// A value of another type is not damaged list text, so it is passed over like a missing key,
// without a warning.
TEST_F(PlayerDataTest, AListKeyHoldingAnotherKindReadsAsTheDefaultQuietly) {
    PlayerData::SetInt("savedPlayerPlaces", 12);
    CaptureLog capture;
    EXPECT_EQ(PlayerData::GetListInt("savedPlayerPlaces", "0:2", ':'), (std::vector<int>{0, 2}));
    EXPECT_TRUE(capture.lines.empty());
}

// With neither a stored text nor a usable default the result is empty; the readable 1 is not kept.
TEST_F(PlayerDataTest, AMalformedDefaultGivesAnEmptyListWithAWarning) {
    CaptureLog capture;
    EXPECT_TRUE(PlayerData::GetListInt("missing", "1:x", ':').empty());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

struct KillCase {
    const char* name;
    // Runs in the child process, so the parent can learn of its effect only through the file.
    std::function<void()> set;
    std::function<bool()> stored;
};

// GoogleTest finds this through the namespace of KillCase. Without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerDataKill : public ::testing::TestWithParam<KillCase> {
protected:
    // Runs before dir_ is destroyed, so the SQLite store stops being current while its folder
    // still exists.
    void TearDown() override { PreferenceStore::SetCurrent(nullptr); }
    ZoneControl::Testing::ScratchFolder dir_{"playerdata"};
};

// The child sets the value and kills itself, then the parent opens the same file and reads.
// SIGKILL cannot be caught, so no destructor or exit handler can do the saving late. This shows
// survival of the process's death, not of a power cut.
TEST_P(PlayerDataKill, AValueSurvivesAKillRightAfterTheSetter) {
    const fs::path file = dir_.path() / "data" / "preferences.sqlite3";
    // The fork comes before this test opens a store, as a SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(file);
        if (!store) {
            // _exit skips the exit handlers and stream flushing inherited from the test process.
            // Code 3 means the store did not open, and code 4 below that the kill did not happen.
            _exit(3);
        }
        PreferenceStore::SetCurrent(std::move(store));
        GetParam().set();
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child got as far as the kill; an early exit fails here and shows its code.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child exited with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

    // Placed before the opening so that complaints about the file left by the killed process are
    // caught too.
    CaptureLog capture;
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(store);
    PreferenceStore::SetCurrent(std::move(store));
    EXPECT_TRUE(GetParam().stored());
    EXPECT_TRUE(capture.lines.empty()) << ::testing::PrintToString(capture.Texts());
}

// The default in each read differs from the value set, for instance 0 against 250, so a lost write
// cannot pass. 0.125 is exact in binary, which lets the float be compared with ==.
INSTANTIATE_TEST_SUITE_P(
    Setters, PlayerDataKill,
    ::testing::Values(KillCase{"SetInt", [] { PlayerData::SetInt("money", 250); },
                               [] { return PlayerData::GetInt("money", 0) == 250; }},
                      KillCase{"SetFloat", [] { PlayerData::SetFloat("MusicVolume", 0.125f); },
                               [] { return PlayerData::GetFloat("MusicVolume", 0.5f) == 0.125f; }},
                      KillCase{"SetString", [] { PlayerData::SetString("currentLang", "Russian"); },
                               [] {
                                   return PlayerData::GetString("currentLang", "default") ==
                                          "Russian";
                               }},
                      KillCase{"SetBool", [] { PlayerData::SetBool("GDPR_Accepted", true); },
                               [] { return PlayerData::GetBool("GDPR_Accepted", false); }},
                      KillCase{"SetListInt",
                               [] {
                                   PlayerData::SetListInt("savedPlayerPlaces", {3, 1}, ':');
                               },
                               [] {
                                   return PlayerData::GetListInt("savedPlayerPlaces", "0:2", ':') ==
                                          std::vector<int>{3, 1};
                               }}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return info.param.name; });

}  // namespace
