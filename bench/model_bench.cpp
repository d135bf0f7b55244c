// The bot placement search on the match model, on a position grown by a four-bot match played
// on the model, next to the plain list-based search on the same position laid into a tile
// layer, so one run shows both. The search and the levels also run beside the generic search
// and the row-by-row levels they replaced (kept in tests/model), on the same positions and on
// turns of played matches.
//
//   build-x/bench/model_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "model/Board.h"
#include "model/BotChooser.h"
#include "model/BotSearch.h"
#include "model/RandomSource.h"
#include "platform/Scene.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"
#include "tests/board/ReferenceBotSearch.h"
#include "tests/model/GenericBotSearch.h"
#include "tests/model/PlayedPositions.h"
#include "tests/model/RowByRowBotChooser.h"

namespace {

using ZoneControl::Model::Board;
using ZoneControl::Model::BotSearch;
using ZoneControl::Model::Cell;
using ZoneControl::Model::Cells;
using ZoneControl::Model::FillMode;
using ZoneControl::Model::PlacementRules;
using ZoneControl::Model::Rect;

class SeededRandom final : public ZoneControl::Model::RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

// The rectangle laid from a corner: rows from the anchor's row in direction dy, each row from
// the anchor's column in direction dx.
Cells Laid(Cell anchor, int dx, int dy, int width, int height) {
    Cells cells;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            cells.push_back(Cell{anchor.x + dx * column, anchor.y + dy * row});
        }
    }
    return cells;
}

Rect BoxOf(const Cells& cells) {
    int minX = cells[0].x, maxX = cells[0].x, minY = cells[0].y, maxY = cells[0].y;
    for (Cell cell : cells) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        minY = std::min(minY, cell.y);
        maxY = std::max(maxY, cell.y);
    }
    return Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// A board after bot turns with the default rules covered a share of it, the first player's
// 6 x 6 roll at its corner, and the same board as a territory layer.
struct Position {
    Board board;
    Cells roll;
    Platform::Scene scene;
    Platform::TileLayer* layer = nullptr;
    Platform::Tile players[4] = {{"A"}, {"B"}, {"C"}, {"D"}};
    std::vector<Platform::CellPos> rollCells;

    Position(int side, double share) : board(side, side) {
        SeededRandom random(7);
        const Cell corners[4] = {{0, 0}, {0, side - 1}, {side - 1, side - 1}, {side - 1, 0}};
        const int directions[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        const int target = static_cast<int>(share * side * side);
        BotSearch search;
        for (int turn = 0; side * side - board.CountFree() < target && turn < 10000; ++turn) {
            const int player = turn % 4;
            const Cells laid = Laid(corners[player], directions[player][0], directions[player][1],
                                    random.Range(1, 7), random.Range(1, 7));
            if (board.Count(player) == 0) {
                board.Fill(BoxOf(laid), player, FillMode::KeepOther);
            } else if (auto offset = search.Choose(board, player, laid, {}, random)) {
                board.Fill(BoxOf(ZoneControl::Model::Translate(laid, *offset)), player,
                           FillMode::KeepOther);
            }
        }
        roll = Laid({0, 0}, 1, 1, 6, 6);
        layer = scene.CreateObject("Layer")->AddComponent<Platform::TileLayer>();
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                if (const int owner = board.Owner({x, y}); owner != Board::kNone) {
                    layer->SetTile({x, y, 0}, &players[owner]);
                }
            }
        }
        for (Cell cell : roll) {
            rollCells.push_back({cell.x, cell.y, 0});
        }
    }
};

Position& Shared(int side, bool late) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Position>> positions;
    auto& position = positions[{side, late}];
    if (!position) {
        position = std::make_unique<Position>(side, late ? 0.85 : 0.45);
    }
    return *position;
}

void Describe(benchmark::State& state, const Position& position) {
    state.counters["growth"] = static_cast<double>(position.board.GrowthCells(0).size());
    state.counters["owned%"] =
        100.0 * (1.0 - static_cast<double>(position.board.CountFree()) /
                           (position.board.Width() * position.board.Height()));
}

enum class Phase { Mid, Late };

// The rule settings a bot search meets: none, the usual checkOther, and both checks.
constexpr PlacementRules kNoRules{};
constexpr PlacementRules kCheckOther{false, true};
constexpr PlacementRules kBothChecks{true, true};

void BM_ModelBotSearch(benchmark::State& state, int side, Phase phase, PlacementRules rules) {
    Position& position = Shared(side, phase == Phase::Late);
    BotSearch search;
    SeededRandom random(11);
    for (auto _ : state) {
        auto chosen = search.Choose(position.board, 0, position.roll, rules, random);
        benchmark::DoNotOptimize(chosen);
    }
    Describe(state, position);
    const Cells& offsets = search.Find(position.board, 0, position.roll, rules);
    state.counters["candidates"] = static_cast<double>(offsets.size());
    // A figure is only worth having for the same answer as the plain search.
    const Platform::TileLayer& layer = *position.layer;
    const Platform::IntPair size{position.board.Width(), position.board.Height()};
    const auto plain = ReferenceBotSearch::ApplyRules(
        ReferenceBotSearch::Generate(
            ReferenceBotSearch::GetMarkerPlaces(&position.players[0], layer, size),
            position.rollCells),
        size, ReferenceBotSearch::GetAllByBase(&position.players[0], layer, size),
        ReferenceBotSearch::GetOther(&position.players[0], layer, size),
        {rules.checkTheir, rules.checkOther});
    bool same = plain.size() == offsets.size();
    for (std::size_t i = 0; same && i < plain.size(); ++i) {
        const Cells moved = ZoneControl::Model::Translate(position.roll, offsets[i]);
        for (std::size_t k = 0; same && k < moved.size(); ++k) {
            same = plain[i][k].x == moved[k].x && plain[i][k].y == moved[k].y;
        }
    }
    if (!same) {
        state.SkipWithError("the candidates differ from the plain search");
    }
}

// The search it replaced, on the same position.
void BM_GenericBotSearch(benchmark::State& state, int side, Phase phase, PlacementRules rules) {
    Position& position = Shared(side, phase == Phase::Late);
    ZoneControl::Model::Testing::GenericBotSearch search;
    SeededRandom random(11);
    for (auto _ : state) {
        auto chosen = search.Choose(position.board, 0, position.roll, rules, random);
        benchmark::DoNotOptimize(chosen);
    }
    Describe(state, position);
}

void BM_PlainListSearch(benchmark::State& state, int side, Phase phase, PlacementRules placement) {
    Position& position = Shared(side, phase == Phase::Late);
    const ReferenceBotSearch::Rules rules{placement.checkTheir, placement.checkOther};
    const Platform::IntPair size{position.board.Width(), position.board.Height()};
    for (auto _ : state) {
        bool found = ReferenceBotSearch::CheckAndPlace(&position.players[0], *position.layer, size,
                                                       position.rollCells, rules, nullptr);
        benchmark::DoNotOptimize(found);
    }
    Describe(state, position);
}

// One bot level's choice for player 0 (a roll laid from the lower-left corner), next to the
// search alone above. Hard's budget is 25 us a move on a 30 x 30 board across a game, as
// BM_HardGame measures it.
void BM_BotLevelChoice(benchmark::State& state, ZoneControl::Model::BotLevel level, Phase phase,
                       PlacementRules rules, int width, int height) {
    Position& position = Shared(30, phase == Phase::Late);
    ZoneControl::Model::BotChooser chooser;
    const Cells roll = Laid({0, 0}, 1, 1, width, height);
    const ZoneControl::Model::BotTable table;
    SeededRandom random(11);
    for (auto _ : state) {
        auto chosen = chooser.Choose(level, position.board, 0, roll, rules, table, random);
        benchmark::DoNotOptimize(chosen);
    }
    Describe(state, position);
}

// Turns of played 30 x 30 matches (each with its own rules, or all under checkOther): those from
// `fromShare` of the board owned on.
using ZoneControl::Model::Testing::PlayedPosition;
const std::vector<PlayedPosition>& Played(double fromShare, bool checkOther) {
    static std::map<std::pair<double, bool>, std::vector<PlayedPosition>> sets;
    std::vector<PlayedPosition>& positions = sets[{fromShare, checkOther}];
    if (positions.empty()) {
        for (const auto& match : ZoneControl::Model::Testing::PlayedMatches()) {
            if (match.setup.width != 30 || match.setup.height != 30) {
                continue;
            }
            for (PlayedPosition& at :
                 ZoneControl::Model::Testing::PlayedPositions(match.setup, match.seed)) {
                if (ZoneControl::Model::Testing::OwnedShare(at.board) >= fromShare) {
                    if (checkOther) {
                        at.rules = kCheckOther;
                    }
                    positions.push_back(std::move(at));
                }
            }
        }
    }
    return positions;
}

// Each turn asked `asks` times in a row before the next. 1 is a bot's turn as a match meets it:
// a new board each time, so nothing the search keeps between calls helps and the caches are
// cold. More is the case of the position above: the same board asked again.
template <typename Search>
void LateTurns(benchmark::State& state, bool checkOther, int asks) {
    const std::vector<PlayedPosition>& positions = Played(0.75, checkOther);
    Search search;
    SeededRandom random(11);
    std::size_t next = 0;
    int asked = 0;
    for (auto _ : state) {
        const PlayedPosition& at = positions[next];
        if (++asked == asks) {
            asked = 0;
            next = next + 1 == positions.size() ? 0 : next + 1;
        }
        auto chosen = search.Choose(at.board, at.player, at.selection, at.rules, random);
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}

// Hard's move on every turn of the 30 x 30 matches, from the first placements to the full board,
// the next turn each time.
template <typename Chooser>
void HardGame(benchmark::State& state) {
    const std::vector<PlayedPosition>& positions = Played(0.0, false);
    Chooser chooser;
    SeededRandom random(11);
    std::size_t next = 0;
    for (auto _ : state) {
        const PlayedPosition& at = positions[next];
        next = next + 1 == positions.size() ? 0 : next + 1;
        auto chosen = chooser.Choose(ZoneControl::Model::BotLevel::Hard, at.board, at.player,
                                     at.selection, at.rules, at.table, random);
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}

void BM_LateTurns(benchmark::State& state, bool checkOther, int asks) {
    LateTurns<BotSearch>(state, checkOther, asks);
}
void BM_GenericLateTurns(benchmark::State& state, bool checkOther, int asks) {
    LateTurns<ZoneControl::Model::Testing::GenericBotSearch>(state, checkOther, asks);
}
void BM_HardGame(benchmark::State& state) {
    HardGame<ZoneControl::Model::BotChooser>(state);
}
void BM_RowByRowHardGame(benchmark::State& state) {
    HardGame<ZoneControl::Model::Testing::RowByRowBotChooser>(state);
}

}  // namespace

// Before and after, side by side: the search on the budget's position and on late turns of
// played matches, and Hard's move across played games.
BENCHMARK_CAPTURE(BM_GenericBotSearch, Late30_Roll6_CheckOther, 30, Phase::Late, kCheckOther)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_GenericLateTurns, TheirRules, false, 1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_LateTurns, TheirRules, false, 1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_GenericLateTurns, CheckOther, true, 1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_LateTurns, CheckOther, true, 1)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_GenericLateTurns, TheirRules_AskedAgain, false, 64)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_LateTurns, TheirRules_AskedAgain, false, 64)->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_GenericLateTurns, CheckOther_AskedAgain, true, 64)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_LateTurns, CheckOther_AskedAgain, true, 64)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RowByRowHardGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HardGame)->Unit(benchmark::kMicrosecond);

// The bot levels on a late (85% owned) and a middle (45%) position, a 6 x 6 and a 3 x 4 roll.
using ZoneControl::Model::BotLevel;
BENCHMARK_CAPTURE(BM_BotLevelChoice, Hard_Late30_Roll6, BotLevel::Hard, Phase::Late, kNoRules, 6, 6)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotLevelChoice, Hard_Late30_Roll3x4, BotLevel::Hard, Phase::Late, kNoRules, 3,
                  4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotLevelChoice, Hard_Late30_Roll6_CheckOther, BotLevel::Hard, Phase::Late,
                  kCheckOther, 6, 6)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotLevelChoice, Hard_Mid30_Roll6, BotLevel::Hard, Phase::Mid, kNoRules, 6, 6)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotLevelChoice, Normal_Late30_Roll6, BotLevel::Normal, Phase::Late, kNoRules,
                  6, 6)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BotLevelChoice, Easy_Late30_Roll6, BotLevel::Easy, Phase::Late, kNoRules, 6, 6)
    ->Unit(benchmark::kMicrosecond);

// The budget's case first: a 30 x 30 board late in a match (85% owned), a 6 x 6 roll, the
// checkOther rule on.
BENCHMARK_CAPTURE(BM_ModelBotSearch, Late30_Roll6_CheckOther, 30, Phase::Late, kCheckOther)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ModelBotSearch, Late30_Roll6_BothChecks, 30, Phase::Late, kBothChecks)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ModelBotSearch, Late30_Roll6_NoRules, 30, Phase::Late, kNoRules)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ModelBotSearch, Mid30_Roll6_CheckOther, 30, Phase::Mid, kCheckOther)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ModelBotSearch, Mid30_Roll6_BothChecks, 30, Phase::Mid, kBothChecks)
    ->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_ModelBotSearch, Mid30_Roll6_NoRules, 30, Phase::Mid, kNoRules)
    ->Unit(benchmark::kNanosecond);

// The baseline: the plain list search on the same positions.
BENCHMARK_CAPTURE(BM_PlainListSearch, Late30_Roll6_CheckOther, 30, Phase::Late, kCheckOther)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainListSearch, Late30_Roll6_BothChecks, 30, Phase::Late, kBothChecks)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainListSearch, Late30_Roll6_NoRules, 30, Phase::Late, kNoRules)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainListSearch, Mid30_Roll6_CheckOther, 30, Phase::Mid, kCheckOther)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainListSearch, Mid30_Roll6_BothChecks, 30, Phase::Mid, kBothChecks)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlainListSearch, Mid30_Roll6_NoRules, 30, Phase::Mid, kNoRules)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
