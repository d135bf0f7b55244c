#include "model/CpuFeatures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayedPositions.h"
#include "model/BotChooser.h"
#include "model/BotSearch.h"
#include "model/PlaceGains.h"

namespace ZoneControl::Model {
namespace {

// The game's generator, with every range it was asked for written down.
class LoggedRandom : public RandomSource {
public:
    explicit LoggedRandom(std::uint64_t seed) : random_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        calls.push_back({minInclusive, maxExclusive});
        return random_.Range(minInclusive, maxExclusive);
    }
    std::vector<std::pair<int, int>> calls;

private:
    SeededRandom random_;
};

TEST(CpuFeaturesTest, BaselineUsesNoExtraInstruction) {
    EXPECT_FALSE(CpuFeatures::Baseline().popcount);
    // Asked again, the same answer: the check is made once.
    EXPECT_EQ(CpuFeatures::Detected().popcount, CpuFeatures::Detected().popcount);
}

// The popcount path and the baseline path find the same places, choose the same ones at every
// level with the same draws, and count the same gains, on every turn of played matches.
TEST(CpuFeaturesTest, BothPathsChooseAlike) {
    const CpuFeatures fast = CpuFeatures::Detected();
    if (!fast.popcount) {
        GTEST_SKIP() << "only the baseline path runs here (no popcount, or ZC_CPU_BASELINE=1)";
    }
    BotChooser fastChooser(fast);
    BotChooser baseChooser(CpuFeatures::Baseline());
    BotSearch fastSearch(fast);
    BotSearch baseSearch(CpuFeatures::Baseline());
    int compared = 0;
    for (const Testing::PlayedMatch& match : Testing::PlayedMatches()) {
        Testing::ReplayMatch(
            match.setup, match.seed, [&](const Board& board, const Testing::PlayedPosition& at) {
                SCOPED_TRACE(match.name + " turn " + std::to_string(at.turn));
                ASSERT_EQ(fastSearch.Find(board, at.player, at.selection, at.rules),
                          baseSearch.Find(board, at.player, at.selection, at.rules));
                for (BotLevel level : {BotLevel::Easy, BotLevel::Normal, BotLevel::Hard}) {
                    const auto seed = static_cast<std::uint64_t>(at.turn);
                    LoggedRandom a(seed);
                    LoggedRandom b(seed);
                    const std::optional<Cell> chosen = fastChooser.Choose(
                        level, board, at.player, at.selection, at.rules, at.table, a);
                    ASSERT_EQ(chosen, baseChooser.Choose(level, board, at.player, at.selection,
                                                         at.rules, at.table, b))
                        << BotLevelName(level);
                    ASSERT_EQ(a.calls, b.calls) << BotLevelName(level);
                    ++compared;
                }
                // Rectangles of die sizes and larger over the free rows, each place counted.
                std::vector<Board::Row> gainable;
                for (int y = 0; y < board.Height(); ++y) {
                    gainable.push_back(board.FreeRow(y));
                }
                for (int side : {1, 3, 6, 9}) {
                    if (fastSearch.LegalPlaces(board, at.player, side, side, at.rules) == 0) {
                        continue;
                    }
                    const auto places = fastSearch.PlaceRows();
                    ASSERT_EQ(BestPlaceGain(gainable, places, side, side, fast),
                              BestPlaceGain(gainable, places, side, side, CpuFeatures::Baseline()));
                    const Rect rect{0, 0, side, side};
                    ASSERT_EQ(CountInRect(gainable, rect, fast),
                              CountInRect(gainable, rect, CpuFeatures::Baseline()));
                }
            });
    }
    EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace ZoneControl::Model
