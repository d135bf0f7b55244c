// The bot placement search on positions grown by a simulated four-bot match, next to the
// plain list-based search it must agree with, so one run shows both.
//
//   build-x/bench/board_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "board/BotMindManager.h"
#include "board/MapManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"
#include "tests/board/ReferenceBotSearch.h"

namespace {

using Orvel::MultiMap::BotMindManager;
using Orvel::MultiMap::MapManager;
using Platform::CellPos;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;
using Cells = std::vector<CellPos>;

// Each benchmark takes a position from Shared, which grows it on first use for that side and
// phase, and times one search for the first player's roll on it. Both benchmarks read the same
// stored position, so the figures compare only while the timed calls leave the board as they found
// it. BM_CheckAndPlace also compares the candidates with those of the plain search once its timed
// loop has ended. Mid grows the board to a 0.45 share and Late to 0.85.
enum class Phase { Mid, Late };

// A board after enough bot turns to cover a share of it, and the first player's 6 x 6 roll
// laid at its corner.
struct Position {
    Platform::Scene scene;
    // Points at a component created on an object of `scene`, as `bot` does; nothing here deletes
    // either.
    MapManager* map = nullptr;
    BotMindManager* bot = nullptr;
    Platform::Tile selection{"selection"};
    Platform::Tile diagonals{"diagonals"};
    // A player is known by the address of its tile, and the map keeps pointers to the two tiles
    // above, so a Position must stay where it was built.
    Platform::Tile players[4] = {{"A"}, {"B"}, {"C"}, {"D"}};
    Cells roll;
    std::size_t markerPlaces = 0;

    Position(int side, Phase phase) {
        Platform::GameObject* object = scene.CreateObject("Board");
        map = object->AddComponent<MapManager>();
        // Goes through the addresses of the map's layer fields, so each field receives its own new
        // layer under the board object.
        for (TileLayer** layer : {&map->layer_map, &map->layer_players, &map->layer_markers,
                                  &map->layer_mask, &map->layer_selections, &map->layer_debug}) {
            *layer = scene.CreateObject("Layer", object)->AddComponent<TileLayer>();
        }
        map->tile_Selection = &selection;
        map->tile_Diagonals = &diagonals;
        map->mapSize = {side, side};
        bot = object->AddComponent<BotMindManager>();
        bot->mapManager = map;
        // Growing plays real turns, so the layers, tiles, board size and bot must all be set by
        // now.
        Grow(phase == Phase::Mid ? 0.45 : 0.85);
        // Drops what the last grown turn left selected, before the measured roll is laid.
        map->ClearSelection();
        roll = map->AddSelection({0, 0, 0}, {1, 1}, {6, 6});
        markerPlaces = Orvel::MultiMap::TileMapHelper::GetAllEmpty(&players[0], map->layer_players,
                                                                   map->mapSize, false)
                           .size();
    }

    // Bot turns with the default match rules (nothing forbidden, nothing captured) until the
    // share of owned cells is reached, as a match plays them.
    void Grow(double share) {
        // A fixed seed makes the dice repeat, so separate runs measure the same position.
        Platform::Random::Seed(7);
        const int side = map->mapSize.x;
        // Corners and directions pair up by index, each direction pointing into the board: player
        // 2 starts at the far corner and lays towards -x and -y.
        const CellPos corners[4] = {
            {0, 0, 0}, {0, side - 1, 0}, {side - 1, side - 1, 0}, {side - 1, 0, 0}};
        const IntPair directions[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        // The fraction is cut off: a side of 15 at 0.45 gives 101.25, so 101 cells.
        const std::size_t target = static_cast<std::size_t>(share * side * side);
        Platform::CaptureLog quiet;
        // The turn limit ends the loop even when the bots can no longer reach the target.
        for (int turn = 0; map->layer_players->usedCellCount() < target && turn < 10000; ++turn) {
            const int player = turn % 4;
            const IntPair dice{Platform::Random::Range(1, 7), Platform::Random::Range(1, 7)};
            map->ClearSelection();
            const Cells laid = map->AddSelection(corners[player], directions[player], dice);
            // A player without cells skips the search and fills the rectangle at its corner. Later
            // turns fill only when the bot finds a place; otherwise the turn passes unused.
            if (map->GetTheir(&players[player]).empty() ||
                bot->CheckAndPlace(&players[player], map->layer_players, map->mapSize, laid,
                                   BotMindManager::IntersectionRules{}, true)) {
                map->FillPlayerSelection(&players[player], false, false);
            }
        }
    }
};

// The library may call a benchmark function several times while it settles the iteration count, so
// positions are kept for the whole run. Holding them by pointer keeps their addresses fixed.
Position& Shared(int side, Phase phase) {
    static std::map<std::pair<int, Phase>, std::unique_ptr<Position>> positions;
    auto& position = positions[{side, phase}];
    if (!position) {
        position = std::make_unique<Position>(side, phase);
    }
    return *position;
}

// One argument drives both checks: 0 gives {false, false}, 1 gives {true, true}.
BotMindManager::IntersectionRules RulesOf(const benchmark::State& state) {
    return {state.range(2) != 0, state.range(2) != 0};
}

Phase PhaseOf(const benchmark::State& state) {
    return state.range(1) ? Phase::Late : Phase::Mid;
}

// The owned share can end above the target, since the last fill adds a whole rectangle.
void Describe(benchmark::State& state, const Position& position) {
    state.counters["markers"] = static_cast<double>(position.markerPlaces);
    state.counters["owned%"] = 100.0 *
                               static_cast<double>(position.map->layer_players->usedCellCount()) /
                               (position.map->mapSize.x * position.map->mapSize.y);
}

void BM_CheckAndPlace(benchmark::State& state) {
    Position& position = Shared(static_cast<int>(state.range(0)), PhaseOf(state));
    const auto rules = RulesOf(state);
    TileRef tile = &position.players[0];
    for (auto _ : state) {
        bool found = position.bot->CheckAndPlace(
            tile, position.map->layer_players, position.map->mapSize, position.roll, rules, false);
        benchmark::DoNotOptimize(found);
    }
    Describe(state, position);
    // The timed call returns only whether a place was found, so the candidates are collected again
    // here, outside the measured time.
    const auto candidates = BotMindManager::FindPlaceCombination(
        BotMindManager::SearchData(tile, position.map->layer_players, position.map->mapSize,
                                   position.roll, position.map->GetTheir(tile),
                                   position.map->GetOther(tile)),
        rules);
    state.counters["candidates"] = static_cast<double>(candidates.size());
    // A figure is only worth having for the same answer as the plain search.
    const TileLayer& layer = *position.map->layer_players;
    const IntPair size = position.map->mapSize;
    const Cells their = ReferenceBotSearch::GetAllByBase(tile, layer, size);
    const Cells other = ReferenceBotSearch::GetOther(tile, layer, size);
    // Both searches get the same roll and rules, and a candidate missing, added or in another
    // order counts as a difference.
    if (ReferenceBotSearch::ApplyRules(
            ReferenceBotSearch::Generate(ReferenceBotSearch::GetMarkerPlaces(tile, layer, size),
                                         position.roll),
            size, their, other, {rules.checkTheir, rules.checkOther}) != candidates) {
        // Marks the run as failed, so the report shows this message in place of a timing.
        state.SkipWithError("the candidates differ from the plain search");
    }
}

void BM_PlainListSearch(benchmark::State& state) {
    Position& position = Shared(static_cast<int>(state.range(0)), PhaseOf(state));
    const auto rules = RulesOf(state);
    TileRef tile = &position.players[0];
    for (auto _ : state) {
        bool found = ReferenceBotSearch::CheckAndPlace(
            tile, *position.map->layer_players, position.map->mapSize, position.roll,
            {rules.checkTheir, rules.checkOther}, nullptr);
        benchmark::DoNotOptimize(found);
    }
    Describe(state, position);
}

// Arguments: board side, phase (0 mid, 1 late), rules (0 the default nothing forbidden,
// 1 both checks on).
void Positions(benchmark::internal::Benchmark* benchmark) {
    // The names follow the order in which range(0), range(1) and range(2) are read above.
    benchmark->ArgNames({"side", "late", "rules"});
    // Two sides, two phases and two rule settings make eight runs of each benchmark.
    for (int side : {30, 15}) {
        for (int late : {0, 1}) {
            for (int rules : {0, 1}) {
                benchmark->Args({side, late, rules});
            }
        }
    }
}

BENCHMARK(BM_CheckAndPlace)->Apply(Positions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainListSearch)->Apply(Positions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
