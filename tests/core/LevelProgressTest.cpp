/*
 * Checks the one-level record of score and stars: its text form, the strict reading of that text,
 * and merging. Records start as 50 and 2 in the reading tests, so a read that left the old values
 * in place would be noticed. CaptureLog shows that accepted text is silent and that damaged text
 * logs one error.
 */
#include "core/LevelProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace Orvel::Core {
namespace {

using Platform::CaptureLog;
using Platform::LogLevel;

TEST(LevelProgressTest, WritesTheLettersScoreAndStars) {
    EXPECT_EQ(LevelProgress(120, 3).ToString(), "LP 120 3");
    EXPECT_EQ(LevelProgress().ToString(), "LP 0 0");
}

TEST(LevelProgressTest, ReadsWhatItWrites) {
    CaptureLog log;
    const LevelProgress read = LevelProgress::FromString(LevelProgress(120, 3).ToString());
    EXPECT_EQ(read.Score(), 120);
    EXPECT_EQ(read.Stars(), 3);
    EXPECT_TRUE(read.Cleared());
    EXPECT_TRUE(log.lines.empty());
}

TEST(LevelProgressTest, SignedPiecesReadAsTheirIntegers) {
    struct Case {
        const char* text;
        int score, stars;
    };
    // Minus signs and leading zeros are accepted and both ends of the int range are reachable. "LP
    // 007 -007" reads as 7 and -7 and is written back as "LP 7 -7", so the round trip below starts
    // from the written text, not from the input.
    const Case cases[] = {
        {"LP -3 2", -3, 2},     {"LP 0 -1", 0, -1},
        {"LP -0 -0", 0, 0},     {"LP -2147483648 2147483647", -2147483647 - 1, 2147483647},
        {"LP 007 -007", 7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CaptureLog log;
        LevelProgress progress(50, 2);
        progress.SetFromString(c.text);
        EXPECT_EQ(progress.Score(), c.score);
        EXPECT_EQ(progress.Stars(), c.stars);
        EXPECT_TRUE(log.lines.empty());
        // What is written reads back the same.
        EXPECT_EQ(LevelProgress::FromString(progress.ToString()).ToString(), progress.ToString());
    }
    // Two stars do not make a level cleared when its score is negative.
    EXPECT_FALSE(LevelProgress::FromString("LP -3 2").Cleared());
}

TEST(LevelProgressTest, DamagedTextReadsAsNothingWithOneError) {
    // The form is exact: capital letters, single spaces and two whole numbers, with nothing before
    // or after. -2147483649 and 2147483648 lie just outside an int and are refused rather than cut
    // to fit.
    const std::vector<std::string> texts = {
        "LP 7",
        "",
        "LP",
        "XP 1 2",
        "lp 1 2",
        "LP 1 2 3",
        "LP  1 2",
        "LP 1 2 ",
        " LP 1 2",
        "LP a 2",
        "LP 1 2x",
        "LP +1 2",
        "LP - 2",
        "LP 1 -",
        "LP --3 2",
        "LP -+1 2",
        "LP 1 2-",
        "LP -2147483649 1",
        "LP 1.5 2",
        "LP 1 NaN",
        "LP 1e3 2",
        "LP 2147483648 1",
        "LP 1 99999999999999999999",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("text: \"" + text + "\"");
        CaptureLog log;
        LevelProgress progress(50, 2);
        progress.SetFromString(text);
        // One bad piece clears both values, even where the other piece is readable, as in "LP 7"
        // or "LP a 2".
        EXPECT_EQ(progress.Score(), 0);
        EXPECT_EQ(progress.Stars(), 0);
        EXPECT_EQ(log.Texts(),
                  std::vector<std::string>{"Failed to parse level progress from: " + text});
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    // Control characters of the text reach the log escaped.
    CaptureLog log;
    // The length 8 counts the zero byte and the final escape character; without it the string
    // would end after "LP 1".
    EXPECT_EQ(LevelProgress::FromString(std::string("LP 1\0 2\x1b", 8)).Score(), 0);
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Failed to parse level progress from: LP 1\\x00 2\\x1b"});
}

TEST(LevelProgressTest, MergeKeepsTheHigherOfEachAndSaysWhetherAnythingRose) {
    struct Case {
        LevelProgress mine, theirs, merged;
        bool changed;
    };
    // The merged pair may match neither side: 10 1 with 5 3 gives 10 3. Equal or lower values
    // report no change.
    const Case cases[] = {
        {{10, 1}, {5, 3}, {10, 3}, true},
        {{1, 3}, {2, 0}, {2, 3}, true},
        {{10, 3}, {10, 3}, {10, 3}, false},
        {{10, 3}, {0, 0}, {10, 3}, false},
    };
    for (const Case& c : cases) {
        // Works on a copy, since the case is const and its first value is printed on failure.
        LevelProgress mine = c.mine;
        EXPECT_EQ(mine.MergeWith(c.theirs), c.changed) << c.mine.ToString();
        EXPECT_EQ(mine.ToString(), c.merged.ToString());
    }
}

}  // namespace
}  // namespace Orvel::Core
