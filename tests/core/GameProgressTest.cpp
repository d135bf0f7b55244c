/*
 * Checks how a player's record gains experience and levels, merges with another record, counts
 * playing time, and travels through its text form to a preference store and back. Progress builds
 * records by writing the fields directly, which leaves mDirty clear, so the flag afterwards tells
 * a real change from a refused one. FixedClock supplies the time where exact milliseconds matter.
 * The reading tests hold a CaptureLog around the call, because a damaged text shows itself as a
 * fresh record plus an error line rather than as an exception.
 */
#include "core/GameProgress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

namespace Orvel::Core {
namespace {

using namespace std::chrono_literals;
using Platform::CaptureLog;
using Platform::LogLevel;

// Log lines are compared whole, so both prefixes must match letter for letter, trailing space
// included; an empty level piece logs the bare prefix.
constexpr const char* kGameError = "Failed to parse game progress from: ";
constexpr const char* kLevelError = "Failed to parse level progress from: ";

// A clock that stands still until a test moves it.
struct FixedClock {
    // A million hours is about 114 years, which still fits a 64-bit count of nanoseconds (about
    // 292 years) and leaves room to step back from.
    GameProgress::DateTime now = GameProgress::DateTime{} + 1'000'000h;
    // The returned function captures this, so the FixedClock must outlive every record that holds
    // it. In return, moving now also moves the time for records already created.
    GameProgress::Clock Get() {
        return [this] { return now; };
    }
};

GameProgress Progress(int exp, int score, int stars, double playingMs,
                      GameProgress::Clock clock = GameProgress::SystemNow) {
    // The clock goes in through the constructor because the loading time is taken from it there.
    GameProgress progress(std::move(clock));
    progress.mPilotExp = exp;
    progress.mProgress[0] = LevelProgress(score, stars);
    progress.mPlayingTime = GameProgress::TimeSpan{playingMs};
    return progress;
}

// Each threshold is tested from both sides: 24 is still level 1 and 25 is level 2, 3199 is level 9
// and 3200 is level 10. Negative experience counts as level 1, and nothing above 3200 goes past
// 10.
TEST(GameProgressTest, PilotLevelIsTheHighestReachedEntryWithinOneToTen) {
    const std::pair<int, int> cases[] = {
        {0, 1},     {24, 1},      {25, 2},       {49, 2}, {1600, 8}, {2400, 9},    {3199, 9},
        {3200, 10}, {100000, 10}, {INT_MAX, 10}, {-1, 1}, {-5, 1},   {INT_MIN, 1},
    };
    for (const auto& [exp, level] : cases) {
        EXPECT_EQ(GameProgress::GetPilotLevel(exp), level) << exp;
    }
}

TEST(GameProgressTest, ExperienceRaisesTheLevelAndMarksDirty) {
    GameProgress progress;
    // Zero and negative amounts are refused without marking the record dirty, so experience cannot
    // be taken away by this call.
    EXPECT_FALSE(progress.AddPilotExperience(0));
    EXPECT_FALSE(progress.AddPilotExperience(-30));
    EXPECT_EQ(progress.PilotExperience(), 0);
    EXPECT_FALSE(progress.mDirty);

    // The result says whether a level was gained, not whether anything changed: 24 points mark the
    // record dirty but return false, and one more reaches 25 and returns true.
    EXPECT_FALSE(progress.AddPilotExperience(24));
    EXPECT_TRUE(progress.mDirty);
    EXPECT_TRUE(progress.AddPilotExperience(1));
    EXPECT_EQ(progress.PilotLevel(), 2);
    EXPECT_EQ(progress.GetExpForNextLevel(), 50);

    // Adding 100 to INT_MAX - 5 would overflow an int, so the sum stops at INT_MAX. The record is
    // already at level 10 there, hence the false.
    progress.mPilotExp = INT_MAX - 5;
    EXPECT_FALSE(progress.AddPilotExperience(100));
    EXPECT_EQ(progress.PilotExperience(), INT_MAX);
}

TEST(GameProgressTest, ForcedLevelChangesStopAtTheEnds) {
    GameProgress progress;
    // At level 1 there is nothing below, so the call must leave both the experience and the flag
    // alone.
    progress.ForceLevelDown();
    EXPECT_EQ(progress.PilotExperience(), 0);
    EXPECT_FALSE(progress.mDirty);

    // A forced change moves the experience to the threshold of the new level: up from 0 gives 25,
    // and down from 900 gives 400, where level 6 begins.
    progress.ForceLevelUp();
    EXPECT_EQ(progress.PilotExperience(), 25);
    EXPECT_EQ(progress.PilotLevel(), 2);
    progress.mPilotExp = 900;  // level 7
    progress.ForceLevelDown();
    EXPECT_EQ(progress.PilotExperience(), 400);
    EXPECT_EQ(progress.PilotLevel(), 6);

    // With no next level the needed experience is -1. Forcing up must not pull 5000 back to the
    // last threshold, 3200.
    progress.mPilotExp = 5000;
    EXPECT_TRUE(progress.IsMaxLevel());
    EXPECT_EQ(progress.GetExpForNextLevel(), -1);
    progress.ForceLevelUp();
    EXPECT_EQ(progress.PilotExperience(), 5000);
    EXPECT_EQ(progress.PilotLevel(), 10);
}

TEST(GameProgressTest, LevelsOnlyRiseAndOnlyLevelZeroExists) {
    GameProgress progress;
    EXPECT_NE(progress.GetLevelProgress(0), nullptr);
    // Callers must expect null for any index without a record, on either side of the range.
    EXPECT_EQ(progress.GetLevelProgress(1), nullptr);
    EXPECT_EQ(progress.GetLevelProgress(-1), nullptr);
    EXPECT_TRUE(progress.IsLevelUnlocked(0));
    EXPECT_FALSE(progress.IsLevelUnlocked(1));
    EXPECT_FALSE(progress.IsLevelUnlocked(-1));
    EXPECT_FALSE(progress.AreAllLevelsCleared());

    // Writes to levels without a record are dropped and leave the flag clear, so they cause no
    // needless save.
    progress.SetLevelProgress(1, 50, 3);
    progress.SetLevelProgress(-1, 50, 3);
    EXPECT_FALSE(progress.mDirty);

    progress.SetLevelProgress(0, 50, 1);
    EXPECT_TRUE(progress.mDirty);
    // Cleared by hand, as a later write never clears it; otherwise the next check would see the
    // flag of the write before.
    progress.mDirty = false;
    progress.SetLevelProgress(0, 10, 1);
    EXPECT_FALSE(progress.mDirty);
    // Score and stars rise separately: the 10 is below the kept 50 and is ignored, while 2 stars
    // beat 1 and mark the record dirty.
    progress.SetLevelProgress(0, 10, 2);
    EXPECT_TRUE(progress.mDirty);
    EXPECT_EQ(progress.TotalScore(), 50);
    EXPECT_EQ(progress.TotalStars(), 2);
    // Level 1 now counts as unlocked because level 0 is cleared, although GetLevelProgress(1) has
    // no record to return.
    EXPECT_TRUE(progress.IsLevelUnlocked(1));
    EXPECT_TRUE(progress.AreAllLevelsCleared());
}

TEST(GameProgressTest, MergeTakesTheBetterOfEachButALongerTimeAloneIsNotAChange) {
    GameProgress mine = Progress(100, 40, 1, 5000);
    // Experience 50 and score 10 are lower and the stars are equal, so only the time rises, from
    // 5000 to 9000. The exact 9000 under the wall clock also shows that merging takes the stored
    // time, without the time since loading.
    mine.MergeWith(Progress(50, 10, 1, 9000));
    EXPECT_FALSE(mine.mDirty);
    EXPECT_EQ(mine.mPlayingTime.count(), 9000.0);
    EXPECT_EQ(mine.PilotExperience(), 100);

    // Only the stars are better here, so score 40 stays beside 3 stars, and the shorter time of
    // 1000 is ignored.
    mine.MergeWith(Progress(60, 10, 3, 1000));
    EXPECT_TRUE(mine.mDirty);
    EXPECT_EQ(mine.GetLevelProgress(0)->ToString(), "LP 40 3");
    EXPECT_EQ(mine.mPlayingTime.count(), 9000.0);

    mine.mDirty = false;
    mine.MergeWith(Progress(200, 0, 0, 0));
    EXPECT_TRUE(mine.mDirty);
    EXPECT_EQ(mine.PilotExperience(), 200);
}

TEST(GameProgressTest, TextCarriesExperienceLevelAndTotalPlayingTime) {
    FixedClock clock;
    GameProgress progress = Progress(120, 120, 3, 1500.25, clock.Get());
    // Moving the loading time back stands for two seconds of play: 1500.25 + 2000 = 3500.25. A
    // quarter is exact in binary, so text and number can be compared without a tolerance.
    progress.mLoadedTime = clock.now - 2s;
    const std::string text = progress.ToString();
    EXPECT_EQ(text, "GPv3:120:LP 120 3:3500.25");

    CaptureLog log;
    // The hour between writing and reading must not count as play: the record read takes the
    // stored 3500.25 and starts counting anew from the moved clock.
    clock.now += 1h;
    const GameProgress read = GameProgress::FromString(text, clock.Get());
    EXPECT_EQ(read.PilotExperience(), 120);
    EXPECT_EQ(read.GetLevelProgress(0)->ToString(), "LP 120 3");
    EXPECT_EQ(read.mPlayingTime.count(), 3500.25);
    EXPECT_EQ(read.mLoadedTime, clock.now);
    EXPECT_FALSE(read.mDirty);
    EXPECT_TRUE(log.lines.empty());

    const std::vector<std::uint8_t> bytes = progress.ToBytes();
    // The hour also passed for the first record, so its time is no longer 3500.25. Only the 18
    // characters in front of the time are compared.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).substr(0, 18), "GPv3:120:LP 120 3:");
    EXPECT_EQ(GameProgress::FromBytes(bytes).PilotExperience(), 120);
}

TEST(GameProgressTest, TotalPlayingTimeAddsTheTimeSinceLoadingButNeverTakesAway) {
    FixedClock clock;
    GameProgress progress = Progress(0, 0, 0, 1000, clock.Get());
    EXPECT_EQ(progress.mLoadedTime, clock.now);
    EXPECT_EQ(progress.TotalPlayingTime().count(), 1000.0);
    clock.now += 3s;
    EXPECT_EQ(progress.TotalPlayingTime().count(), 4000.0);
    // The clock set back before the loading time.
    clock.now -= 1h;
    // The clock now stands 3597 seconds before the loading time. Elapsed time below zero counts as
    // none, which leaves the stored 1000.
    EXPECT_EQ(progress.TotalPlayingTime().count(), 1000.0);

    // Without a clock of its own a record starts counting at its creation by the wall clock.
    const GameProgress::DateTime before = std::chrono::system_clock::now();
    const GameProgress fresh;
    const GameProgress::DateTime after = std::chrono::system_clock::now();
    // The wall clock cannot be predicted, so the loading time is only held between a reading
    // before and one after the construction.
    EXPECT_LE(before, fresh.mLoadedTime);
    EXPECT_LE(fresh.mLoadedTime, after);
    // An empty clock is taken as the wall clock rather than called.
    EXPECT_LE(before, GameProgress(GameProgress::Clock{}).mLoadedTime);
}

TEST(GameProgressTest, ReadingFollowsTheVersionAndTheLevelsOwnRules) {
    // Holds what each text must give: the fields, and the complete list of log lines, which is
    // empty where the text is accepted silently.
    struct Case {
        const char* text;
        int exp, score, stars;
        double playingMs;
        std::vector<std::string> log;
    };
    // Version 2 ignores its time and version 1 carries experience alone. The time is the last
    // piece, so "extra:42" gives 42, and a negative time becomes 0. A bad level costs only the
    // level: "LP 7" logs one line and reads as 0 0, while experience 10 and time 500 stay. INT_MIN
    // is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"GPv2:40:LP 5 1:9000", 40, 5, 1, 0, {}},
        {"GPv1:40", 40, 0, 0, 0, {}},
        {"GPv3:1:LP 1 1:-250", 1, 1, 1, 0, {}},
        {"GPv3:1:LP 1 1:-0", 1, 1, 1, 0, {}},
        {"GPv3:1:LP 1 1:1.5E+3", 1, 1, 1, 1500, {}},
        {"GPv3:1:LP 1 1:extra:42", 1, 1, 1, 42, {}},
        {"GPv3:10:LP 7:500", 10, 0, 0, 500, {std::string(kLevelError) + "LP 7"}},
        {"GPv3:10::500", 10, 0, 0, 500, {std::string(kLevelError)}},
        {"GPv3:10:LP -3 1:5", 10, -3, 1, 5, {}},
        {"GPv3:-5:LP 10 2:100", -5, 10, 2, 100, {}},
        {"GPv3:-2147483648:LP -1 -1:0", -2147483647 - 1, -1, -1, 0, {}},
        {"GPv2:-0:LP 0 -4:1", 0, 0, -4, 0, {}},
        {"GPv3:10:LP --3 1:5", 10, 0, 0, 5, {std::string(kLevelError) + "LP --3 1"}},
        {"GPv3:10:LP - 1:5", 10, 0, 0, 5, {std::string(kLevelError) + "LP - 1"}},
        {"GPv3:10:LP 1 99999999999:5",
         10,
         0,
         0,
         5,
         {std::string(kLevelError) + "LP 1 99999999999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps the lines of one text out of the next comparison.
        CaptureLog log;
        const GameProgress read = GameProgress::FromString(c.text);
        EXPECT_EQ(read.PilotExperience(), c.exp);
        EXPECT_EQ(read.GetLevelProgress(0)->Score(), c.score);
        EXPECT_EQ(read.GetLevelProgress(0)->Stars(), c.stars);
        // Compares the stored field, as TotalPlayingTime would add the wall-clock time since
        // reading.
        EXPECT_EQ(read.mPlayingTime.count(), c.playingMs);
        EXPECT_EQ(log.Texts(), c.log);
    }
}

// Damaged texts: none may crash, each gives a fresh record and exactly one error line.
struct DamagedText {
    // Becomes part of the test's name through the lambda below, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    // A std::string rather than a character pointer, so that a zero byte inside the text does not
    // end it.
    std::string text;
    // The text as the error line shows it; none when it shows the text as it is.
    std::optional<std::string> logged = std::nullopt;
};

class GameProgressDamagedTextTest : public ::testing::TestWithParam<DamagedText> {};

TEST_P(GameProgressDamagedTextTest, GivesAFreshRecordAndOneErrorLine) {
    const std::string& text = GetParam().text;
    CaptureLog log;
    const GameProgress read = GameProgress::FromString(text);
    EXPECT_EQ(read.PilotExperience(), 0);
    EXPECT_EQ(read.GetLevelProgress(0)->ToString(), "LP 0 0");
    EXPECT_EQ(read.mPlayingTime.count(), 0.0);
    EXPECT_FALSE(read.mDirty);
    // Comparing the whole list rules out a second line, for example one from the level piece.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{kGameError + GetParam().logged.value_or(text)});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Damage to experience or time discards the whole record, unlike a bad level. The limits are
// tested just outside: 2147483648 and -2147483649 each miss the int range by one. 1e400 overflows
// a double, while 1e300 fits one and is still refused as a time. The lengths 17 and 4 keep the
// zero bytes, at which a plain literal would end. Of the 10 << 20 = 10485760 nines, 200 reach the
// log.
INSTANTIATE_TEST_SUITE_P(
    Table, GameProgressDamagedTextTest,
    ::testing::Values(
        DamagedText{"Empty", ""}, DamagedText{"WrongPrefix", "XPv3:10:LP 1 2:5"},
        DamagedText{"LowerCasePrefix", "gpv3:10:LP 1 2:5"},
        DamagedText{"LeadingSpace", " GPv3:10:LP 1 2:5"}, DamagedText{"LevelRecordOnly", "LP 1 2"},
        DamagedText{"PrefixOnly", "GPv3"}, DamagedText{"TruncatedAfterPrefix", "GPv3:"},
        DamagedText{"TruncatedAfterExperience", "GPv3:10"},
        DamagedText{"TruncatedAfterLevel", "GPv3:10:LP 1 2"},
        DamagedText{"TruncatedTime", "GPv3:10:LP 1 2:"}, DamagedText{"OldVersionTruncated", "GPv2"},
        DamagedText{"ExperienceNotANumber", "GPv3:ten:LP 1 2:5"},
        DamagedText{"ExperienceEmpty", "GPv3::LP 1 2:5"},
        DamagedText{"ExperienceWithSpace", "GPv3: 10:LP 1 2:5"},
        DamagedText{"ExperienceWithPlus", "GPv3:+10:LP 1 2:5"},
        DamagedText{"ExperienceMinusOnly", "GPv3:-:LP 1 2:5"},
        DamagedText{"ExperienceDoubleMinus", "GPv3:--5:LP 1 2:5"},
        DamagedText{"ExperienceMinusAfterDigits", "GPv3:5-:LP 1 2:5"},
        DamagedText{"ExperienceJustUnderIntMin", "GPv3:-2147483649:LP 1 2:5"},
        DamagedText{"ExperienceHuge", "GPv3:99999999999999999999:LP 1 2:5"},
        DamagedText{"ExperienceJustOverIntMax", "GPv3:2147483648:LP 1 2:5"},
        DamagedText{"ExperienceFraction", "GPv3:1.5:LP 1 2:5"},
        DamagedText{"TimeNaN", "GPv3:10:LP 1 2:NaN"}, DamagedText{"TimeNan", "GPv3:10:LP 1 2:nan"},
        DamagedText{"TimeInfinity", "GPv3:10:LP 1 2:inf"},
        DamagedText{"TimeNegativeInfinity", "GPv3:10:LP 1 2:-Infinity"},
        DamagedText{"TimeOverflowsDouble", "GPv3:10:LP 1 2:1e400"},
        DamagedText{"TimeTooLong", "GPv3:10:LP 1 2:1e300"},
        DamagedText{"TimeNotANumber", "GPv3:10:LP 1 2:soon"},
        DamagedText{"TimeTrailingGarbage", "GPv3:10:LP 1 2:5ms"},
        DamagedText{"TimeHex", "GPv3:10:LP 1 2:0x10"},
        // Stored bytes reach the log escaped and a long text cut, with its length.
        DamagedText{"EmbeddedNul", std::string("GPv3:10:LP 1 2:5\0", 17), "GPv3:10:LP 1 2:5\\x00"},
        DamagedText{"NotText", std::string("\xff\xfe\x00\x01", 4), "\\xff\\xfe\\x00\\x01"},
        DamagedText{"TerminalEscape", "GPv3:\x1b[2J\n:LP 1 2:5", "GPv3:\\x1b[2J\\n:LP 1 2:5"},
        DamagedText{"Megabytes", std::string(10 << 20, '9'),
                    std::string(200, '9') + "... (10485760 bytes)"},
        DamagedText{"OnlySeparators", "::::"}),
    [](const ::testing::TestParamInfo<DamagedText>& info) { return std::string(info.param.name); });

// The stored record under a fresh in-memory store.
class GameProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<Platform::MemoryPreferenceStore>();
        // Taken before the move, after which the local pointer is empty.
        store_ = store.get();
        Platform::PreferenceStore::SetCurrent(std::move(store));
    }
    // Removes the store, so no test reads progress saved by another.
    void TearDown() override { Platform::PreferenceStore::SetCurrent(nullptr); }

    // Does not own the store; usable only while that store is the current one.
    Platform::MemoryPreferenceStore* store_ = nullptr;
};

TEST_F(GameProgressStoreTest, SavingWritesTheTextAndLoadingReadsItBack) {
    FixedClock clock;
    GameProgress progress = Progress(300, 80, 2, 60000, clock.Get());
    progress.mDirty = true;
    progress.SaveToDisk();
    EXPECT_FALSE(progress.mDirty);
    // Saving must also commit, not just set the value.
    EXPECT_FALSE(store_->HasUnsavedChanges());
    const std::string stored = store_->GetString("game-progress", "");
    EXPECT_EQ(stored, "GPv3:300:LP 80 2:60000");

    // The five seconds before loading are not play, so the time stays 60000 and counting starts at
    // the moved clock.
    clock.now += 5s;
    const GameProgress loaded = GameProgress::LoadFromDisk(clock.Get());
    EXPECT_EQ(loaded.PilotExperience(), 300);
    EXPECT_EQ(loaded.GetLevelProgress(0)->ToString(), "LP 80 2");
    EXPECT_EQ(loaded.mPlayingTime.count(), 60000.0);
    EXPECT_EQ(loaded.mLoadedTime, clock.now);
    EXPECT_EQ(GameProgress::LoadFromDisk(clock.Get()).ToString(), stored);
}

TEST_F(GameProgressStoreTest, NothingOrWhiteSpaceStoredIsFreshProgressWithoutComplaint) {
    CaptureLog log;
    EXPECT_EQ(GameProgress::LoadFromDisk().PilotExperience(), 0);
    store_->SetString("game-progress", " \t\r\n");
    EXPECT_EQ(GameProgress::LoadFromDisk().PilotExperience(), 0);
    // One capture covers both loads above: a missing value and a blank one are each normal for a
    // new player and log nothing.
    EXPECT_TRUE(log.lines.empty());

    store_->SetString("game-progress", "GPv3:12:LP 1");
    EXPECT_EQ(GameProgress::LoadFromDisk().PilotExperience(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace Orvel::Core
