// The bot search against the plain list-based search over many seeded random positions:
// the same growth cells, the same candidates in the same order under every rule setting, and
// the same placement drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "BoardFixture.h"
#include "ReferenceBotSearch.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using namespace BoardTest;
using Rules = BotMindManager::IntersectionRules;

// Where the positions are drawn from. Small and mid boards, of any proportions, meet the
// edges, walled-in territories and duplicate offsets on nearly every position and cost the
// quadratic reference little; a few positions use the large default sizes.
struct BoardClass {
    const char* name;
    int positions;
    int minSide;
    int maxSide;
    bool square;
    // Whether its positions include territories with no growth cell (none, or walled in).
    bool wallsIn;
    // Cap on the reference's raw candidates (growth cells x rectangle cells): its duplicate
    // test is quadratic in them, so positions above the cap are drawn again.
    std::size_t maxRawCandidates;
    std::uint32_t seed;
};

constexpr BoardClass kBoardClasses[] = {
    {"SmallBoards", 7500, 3, 10, false, true, 120, 20240611u},
    {"MidBoards", 2420, 11, 20, false, true, 120, 20240612u},
    {"LargeBoards", 80, 25, 30, true, false, 400, 20240613u},
};

constexpr int TotalPositions() {
    int total = 0;
    for (const BoardClass& boardClass : kBoardClasses) {
        total += boardClass.positions;
    }
    return total;
}
static_assert(TotalPositions() >= 10000);

void PrintTo(const BoardClass& boardClass, std::ostream* out) {
    *out << boardClass.name;
}

class BotSearchDifferentialTest : public BoardFixture,
                                  public ::testing::WithParamInterface<BoardClass> {
protected:
    int Uniform(int min, int max) { return std::uniform_int_distribution<int>(min, max)(rng); }
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }

    // Spawn corners with the direction growing into the board.
    std::pair<CellPos, IntPair> Corner(int index) const {
        const IntPair size = map->mapSize;
        switch (index % 4) {
            case 0:
                return {{0, 0, 0}, {1, 1}};
            case 1:
                return {{0, size.y - 1, 0}, {1, -1}};
            case 2:
                return {{size.x - 1, size.y - 1, 0}, {-1, -1}};
            default:
                return {{size.x - 1, 0, 0}, {-1, 1}};
        }
    }

    void PaintRectangle(CellPos anchor, IntPair direction, IntPair size, int player, bool overwrite,
                        Cells& owned) {
        for (int row = 0; row < size.y; ++row) {
            for (int column = 0; column < size.x; ++column) {
                const CellPos cell{anchor.x + column * direction.x, anchor.y + row * direction.y,
                                   0};
                const bool onBoard = cell.x >= 0 && cell.y >= 0 && cell.x < map->mapSize.x &&
                                     cell.y < map->mapSize.y;
                if (onBoard && (overwrite || !map->layer_players->HasTile(cell))) {
                    map->layer_players->SetTile(cell, tiles[static_cast<std::size_t>(player)]);
                    owned.push_back(cell);
                }
            }
        }
    }

    // Territories grown turn by turn from the corners, roughly as a match grows them, with
    // some captures. `owned` keeps every cell a player was given (some may have been taken
    // since): anchors for its next rectangles.
    void GrowTerritories(int players, int turns) {
        std::array<Cells, 4> owned;
        for (int turn = 0; turn < turns; ++turn) {
            const int player = turn % players;
            const IntPair dice{Uniform(1, 6), Uniform(1, 6)};
            Cells& cells = owned[static_cast<std::size_t>(player)];
            if (cells.empty()) {
                const auto [corner, direction] = Corner(player);
                PaintRectangle(corner, direction, dice, player, false, cells);
                continue;
            }
            const CellPos near =
                cells[static_cast<std::size_t>(Uniform(0, static_cast<int>(cells.size()) - 1))];
            const CellPos anchor{near.x + Uniform(-dice.x, 1), near.y + Uniform(-dice.y, 1), 0};
            PaintRectangle(anchor, {1, 1}, dice, player, Chance(15), cells);
        }
    }

    void Scatter(int players, int percent) {
        for (int y = 0; y < map->mapSize.y; ++y) {
            for (int x = 0; x < map->mapSize.x; ++x) {
                if (Chance(percent)) {
                    map->layer_players->SetTile({x, y, 0}, tiles[Uniform(0, players - 1)]);
                }
            }
        }
    }

    // Mostly a roll laid at a corner as a turn lays it; sometimes a rectangle anywhere, partly
    // off the board, or a few loose cells (repeats and other z included), or nothing.
    Cells MakeSelection(int mover) {
        map->ClearSelection();
        const IntPair size = map->mapSize;
        const IntPair dice{Uniform(1, 6), Uniform(1, 6)};
        const int kind = Uniform(1, 100);
        if (kind <= 85) {
            const auto [corner, direction] = Corner(mover);
            return map->AddSelection(corner, direction, dice);
        }
        if (kind <= 92) {
            return map->AddSelection({Uniform(-7, size.x + 6), Uniform(-7, size.y + 6), 0},
                                     {Chance(50) ? 1 : -1, Chance(50) ? 1 : -1}, dice);
        }
        Cells loose;
        const int count = Uniform(0, 7);
        for (int i = 0; i < count; ++i) {
            loose.push_back({Uniform(-2, 5), Uniform(-2, 5), Chance(15) ? 1 : 0});
            if (Chance(20)) {
                loose.push_back(loose.back());
            }
        }
        return loose;
    }

    // A fresh position on the shared board: its size, territories, the mover, its roll and
    // its growth cells.
    void MakePosition(const BoardClass& boardClass) {
        do {
            const int width = Uniform(boardClass.minSide, boardClass.maxSide);
            const int height =
                boardClass.square ? width : Uniform(boardClass.minSide, boardClass.maxSide);
            map->mapSize = {width, height};
            map->layer_players->ClearAllTiles();
            const int players = Uniform(2, 4);
            const int style = Uniform(1, 100);
            if (style <= 75) {
                GrowTerritories(players, players + Uniform(0, width * height / 12));
            } else if (style <= 90) {
                Scatter(players, Uniform(1, 12));
            } else {
                Scatter(players, Uniform(60, 100));
            }
            mover = Uniform(0, players - 1);
            selection = MakeSelection(mover);
            markerPlaces = ReferenceBotSearch::GetMarkerPlaces(
                tiles[static_cast<std::size_t>(mover)], *map->layer_players, map->mapSize);
        } while (markerPlaces.size() * selection.size() > boardClass.maxRawCandidates);
    }

    static Cells Canonical(Cells cells) {
        std::sort(cells.begin(), cells.end(), [](CellPos a, CellPos b) {
            return std::tie(a.z, a.y, a.x) < std::tie(b.z, b.y, b.x);
        });
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        return cells;
    }

    std::mt19937 rng{GetParam().seed};
    Platform::Tile tileC{"C"};
    Platform::Tile tileD{"D"};
    std::array<TileRef, 4> tiles{&tileA, &tileB, &tileC, &tileD};
    int mover = 0;
    Cells selection;
    Cells markerPlaces;
};

TEST_P(BotSearchDifferentialTest, SameCandidatesAndDrawAsThePlainSearch) {
    const BoardClass& boardClass = GetParam();
    const std::array<Rules, 4> allRules{Rules{false, false}, Rules{true, false}, Rules{false, true},
                                        Rules{true, true}};
    Platform::CaptureLog quiet;  // walled-in and empty territories log an error each
    int strictlyPlaceable = 0;
    int blockedByRules = 0;
    int withoutGrowthCells = 0;
    for (int position = 0; position < boardClass.positions; ++position) {
        quiet.lines.clear();
        MakePosition(boardClass);
        const TileRef tile = tiles[static_cast<std::size_t>(mover)];
        const TileLayer& layer = *map->layer_players;
        const IntPair size = map->mapSize;
        // Streamed only when an assertion fails.
        auto where = [&] {
            return "position " + std::to_string(position) + " board " + std::to_string(size.x) +
                   "x" + std::to_string(size.y) + " selection " + std::to_string(selection.size());
        };

        const Cells their = ReferenceBotSearch::GetAllByBase(tile, layer, size);
        const Cells other = ReferenceBotSearch::GetOther(tile, layer, size);
        ASSERT_EQ(map->GetTheir(tile), their) << where();
        ASSERT_EQ(map->GetOther(tile), other) << where();
        const BotMindManager::SearchData search(tile, &layer, size, selection, their, other);
        ASSERT_EQ(BotMindManager::GetMarkerPlaces(search), markerPlaces) << where();
        withoutGrowthCells += markerPlaces.empty() ? 1 : 0;

        const auto generated = ReferenceBotSearch::Generate(markerPlaces, selection);
        std::array<std::vector<Cells>, 4> kept;
        for (std::size_t r = 0; r < allRules.size(); ++r) {
            const Rules rules = allRules[r];
            kept[r] = ReferenceBotSearch::ApplyRules(generated, size, their, other,
                                                     {rules.checkTheir, rules.checkOther});
            ASSERT_EQ(BotMindManager::FindPlaceCombination(search, rules), kept[r])
                << where() << " checkTheir " << rules.checkTheir << " checkOther "
                << rules.checkOther;
        }
        strictlyPlaceable += kept[3].empty() ? 0 : 1;
        blockedByRules += !kept[0].empty() && kept[3].empty() ? 1 : 0;

        // The bot's draw: one index from the shared random source over the kept candidates.
        const std::size_t pick = static_cast<std::size_t>(Uniform(0, 3));
        const Rules rules = allRules[pick];
        Platform::Random::Seed(static_cast<std::uint64_t>(position));
        const int count = static_cast<int>(kept[pick].size());
        const int index = Platform::Random::Range(0, count);
        Platform::Random::Seed(static_cast<std::uint64_t>(position));
        ASSERT_EQ(bot->CheckAndPlace(tile, &layer, size, selection, rules, true), count > 0)
            << where();
        if (count > 0) {
            ASSERT_EQ(Canonical(CellsOf(map->layer_selections, &selectionTile)),
                      Canonical(kept[pick][static_cast<std::size_t>(index)]))
                << where();
        }
    }
    // The positions really exercise every outcome.
    EXPECT_GT(strictlyPlaceable, boardClass.positions / 100);
    EXPECT_GT(blockedByRules, boardClass.positions / 100);
    if (boardClass.wallsIn) {
        EXPECT_GT(withoutGrowthCells, boardClass.positions / 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, BotSearchDifferentialTest, ::testing::ValuesIn(kBoardClasses),
                         [](const ::testing::TestParamInfo<BoardClass>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
