/*
 * Exercises a generator that draws values in random order without repeating until all have been
 * used. The drawn values are recorded in its public used list, which a caller may fill beforehand
 * to exclude values and which Clear empties. When nothing is left it warns and starts over, and
 * with no values at all it warns and returns -1. Tests that depend on the order seed the shared
 * random source first.
 */
#include "core/ui/UniqRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"

namespace Orvel::Core::Helps {
namespace {

using Platform::CaptureLog;
using Platform::LogLevel;

// Takes the generator by reference, so its used list carries over from one call to the next.
std::vector<int> Draw(UniqRandom& random, int count) {
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
        drawn.push_back(random.GetUniqID());
    }
    return drawn;
}

std::vector<int> Sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

TEST(UniqRandomTest, DrawsEveryValueOnceThenAgainAfterClear) {
    // Gathers the first draw after Clear over 40 seeds; finding all four values shows that Clear
    // makes each of them available again.
    std::set<int> firstAfterClear;
    for (int seed = 0; seed < 40; ++seed) {
        Platform::Random::Seed(seed);
        UniqRandom random(4);
        EXPECT_EQ(Sorted(Draw(random, 4)), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_EQ(Sorted(random.used), (std::vector<int>{0, 1, 2, 3}));
        random.Clear();
        EXPECT_TRUE(random.used.empty());
        firstAfterClear.insert(random.GetUniqID());
    }
    EXPECT_EQ(firstAfterClear, (std::set<int>{0, 1, 2, 3}));
}

TEST(UniqRandomTest, SkipsValuesTheCallerMarkedUsed) {
    for (int seed = 0; seed < 20; ++seed) {
        Platform::Random::Seed(seed);
        UniqRandom random(4);
        random.used = {2, 3};
        EXPECT_EQ(Sorted(Draw(random, 2)), (std::vector<int>{0, 1}));
    }
}

TEST(UniqRandomTest, DrawsFromAGivenList) {
    Platform::Random::Seed(7);
    // The given list decides the values, so the length of 0 has no effect here.
    UniqRandom random(0, {7, 3, 9});
    EXPECT_EQ(Sorted(Draw(random, 3)), (std::vector<int>{3, 7, 9}));
}

TEST(UniqRandomTest, SameSeedSameOrder) {
    Platform::Random::Seed(123);
    UniqRandom first(6);
    const std::vector<int> a = Draw(first, 6);
    Platform::Random::Seed(123);
    UniqRandom second(6);
    EXPECT_EQ(Draw(second, 6), a);
}

// With 2 excluded, four values share 4000 draws, about 1000 each, and the bounds allow 800 to
// 1200. The fixed seed makes the counts repeatable.
TEST(UniqRandomTest, EveryRemainingValueIsEquallyLikely) {
    Platform::Random::Seed(99);
    std::array<int, 4> hits{};
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        UniqRandom random(5);
        random.used = {2};
        const int value = random.GetUniqID();
        ASSERT_NE(value, 2);
        // Closes the gap left by the excluded 2, so that 0, 1, 3 and 4 fill slots 0 to 3.
        ++hits[static_cast<std::size_t>(value > 2 ? value - 1 : value)];
    }
    for (int count : hits) {
        EXPECT_GT(count, kDraws / 4 * 8 / 10);
        EXPECT_LT(count, kDraws / 4 * 12 / 10);
    }
}

TEST(UniqRandomTest, DrawingPastTheEndStartsOverWithOneWarning) {
    CaptureLog capture;
    Platform::Random::Seed(5);
    UniqRandom random(2);
    Draw(random, 2);
    const int third = random.GetUniqID();
    EXPECT_TRUE(third == 0 || third == 1);
    // Starting over empties the list before recording the new draw, so the next draw must be the
    // other value and gives no further warning.
    EXPECT_EQ(random.used, (std::vector<int>{third}));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(random.GetUniqID(), 1 - third);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(UniqRandomTest, ExcludingEveryValueStartsOverToo) {
    CaptureLog capture;
    UniqRandom random(3);
    random.used = {0, 1, 2};
    const int value = random.GetUniqID();
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 2);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

TEST(UniqRandomTest, EmptyListGivesMinusOneWithAWarning) {
    struct Case {
        const char* label;
        UniqRandom random;
    };
    // An explicitly empty list counts as no values, even though a length of 4 is given with it.
    std::vector<Case> cases = {{"length 0", UniqRandom(0)},
                               {"negative length", UniqRandom(-3)},
                               {"empty list", UniqRandom(4, std::vector<int>{})}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.label);
        CaptureLog capture;
        EXPECT_EQ(c.random.GetUniqID(), -1);
        // The -1 is not a drawn value and must not be recorded as used.
        EXPECT_TRUE(c.random.used.empty());
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    }
}

}  // namespace
}  // namespace Orvel::Core::Helps
