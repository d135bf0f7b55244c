/*
 * Finds where a player's selection of cells can be laid on the board and picks one such place.
 * ChoosePlace takes the board's own model or reads a tile layer into one, runs the search and
 * returns the moved cells; ChooseRect does the same for a rectangle, and CheckAndPlace can write
 * the result back as the map's selection. The searches share search_, chooser_ and the scratch
 * list cells_, and NoGrowth reports on the latest Choose, so it is asked straight after it. A
 * separate debug path fills debugSearchData, stores the candidates in debugResult and steps
 * through them with currentID.
 */
#include "board/BotMindManager.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <unordered_set>

#include "board/TileMapHelper.h"
#include "core/ui/Helpers.h"
#include "core/ui/PlatformRandomSource.h"
#include "model/Board.h"
#include "model/RandomSource.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"

namespace Orvel::MultiMap {
namespace {

using Platform::CellPos;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;
using ZoneControl::Model::Board;
using ZoneControl::Model::BotSearch;
using ZoneControl::Model::Cell;
using ZoneControl::Model::Cells;
using ZoneControl::Model::PlacementRules;
using ZoneControl::Model::Rect;
using CellList = std::vector<CellPos>;
using Rules = BotMindManager::IntersectionRules;

// rules.fill has no place in PlacementRules; Choose hands it over through the BotTable instead.
PlacementRules PlacementOfRules(const Rules& rules) {
    return PlacementRules{rules.checkTheir, rules.checkOther, rules.cornerTouch};
}

constexpr const char* kNoBoard = "BotMindManager: mapManager is not set";

// A territory layer as a model board for the search of `tileBase`'s player: that player's
// cells as player 0, every other territory tile as player 1 (the search only asks whose side a
// cell is on). None when the size is past a board's rows.
std::optional<Board> BoardFromLayer(TileRef tileBase, const TileLayer* tilemap, IntPair mapSize) {
    // This has to come before the row arrays below are filled: they hold kMaxSide rows, and a
    // larger map would index past them.
    if (mapSize.x > Board::kMaxSide || mapSize.y > Board::kMaxSide) {
        return std::nullopt;
    }
    Board board(mapSize.x, mapSize.y);
    // Without a layer the board is simply empty, which is not the failure that the empty optional
    // stands for.
    if (!tilemap) {
        return board;
    }
    std::array<Board::Row, Board::kMaxSide> mine{};
    std::array<Board::Row, Board::kMaxSide> other{};
    // The tiles are gathered into one bit mask per row first, so the board takes each row in a
    // single AddToRow call per side instead of cell by cell.
    tilemap->ForEachTile([&](CellPos cell, TileRef tile) {
        if (cell.z != 0 || !TileMapHelper::checkBounds(cell, mapSize)) {
            return;
        }
        // A null tileBase owns nothing, as a scan for none finds nothing.
        auto& rows = tileBase && tile == tileBase ? mine : other;
        // Bit x of a row stands for column x: a tile at (3, 2) sets the value 8 in row 2. The
        // bounds test above keeps both the index and the shift in range.
        rows[static_cast<std::size_t>(cell.y)] |= Board::Row{1} << cell.x;
    });
    for (int y = 0; y < board.Height(); ++y) {
        board.AddToRow(0, y, mine[static_cast<std::size_t>(y)]);
        board.AddToRow(1, y, other[static_cast<std::size_t>(y)]);
    }
    return board;
}

void LogTooLarge(IntPair mapSize) {
    Platform::Log::Warning("BotMindManager: a " + std::to_string(mapSize.x) + "x" +
                           std::to_string(mapSize.y) + " board is past the search's " +
                           std::to_string(Board::kMaxSide) + " cells a side; no placement");
}

// The cells the rules forbid when they are lists handed in rather than the searched board's
// own cells: a flag per board cell at z = 0 and a set for the rest (lists from outside may
// hold any cell).
class RuleCells {
public:
    // A list is added only when its rule is on, so Contains needs no rule of its own. Negative
    // sizes count as 0, which leaves flags_ empty and sends every cell to rest_.
    RuleCells(const CellList& their, const CellList& other, IntPair mapSize, const Rules& rules)
        : size_{std::max(mapSize.x, 0), std::max(mapSize.y, 0)},
          flags_(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y), 0) {
        if (rules.checkTheir) {
            Add(their);
        }
        if (rules.checkOther) {
            Add(other);
        }
    }

    // Uses the same split as Add: a board cell at z = 0 is answered from its flag, anything else
    // from the set. Both have to test the same condition, or a stored cell would be looked for in
    // the wrong place.
    bool Contains(CellPos cell) const {
        if (cell.z == 0 && TileMapHelper::checkBounds(cell, size_)) {
            return flags_[Index(cell)] != 0;
        }
        return rest_.contains(cell);
    }

private:
    void Add(const CellList& cells) {
        for (CellPos cell : cells) {
            if (cell.z == 0 && TileMapHelper::checkBounds(cell, size_)) {
                flags_[Index(cell)] = 1;
            } else {
                rest_.insert(cell);
            }
        }
    }
    std::size_t Index(CellPos cell) const {
        // Row by row: on a board 10 wide, cell (3, 2) has index 23.
        return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(size_.x) +
               static_cast<std::size_t>(cell.x);
    }

    // Has to stay declared before flags_, whose initialiser reads it; members are initialised in
    // declaration order.
    IntPair size_;
    std::vector<char> flags_;
    std::unordered_set<CellPos> rest_;
};

// The legal placements of `selection` on `board` for `player`, as offsets in generation order:
// the growth cells in order, for each the selection's cells in order, repeats dropped.
//
// The model's search is 2D. Growth cells lie at z = 0, so a candidate's z offset is minus the
// z of the selection cell it puts on a growth cell: the selection is searched once per z it
// holds (its cells at that z anchor the candidates), and the candidates of several z are put
// back into generation order. The search applies the rules itself when they are the board's
// own cells and the whole selection lands at z = 0; otherwise it finds every candidate on the
// board and each is then tested against `ruleCells`, or the board's cells, at its real z.
CellList SearchOffsets(BotSearch& search, const Board& board, int player, const CellList& selection,
                       const Rules& rules, const RuleCells* ruleCells) {
    // The distinct z values of the selection, in the order they first appear.
    std::vector<int> levels;
    for (CellPos cell : selection) {
        if (std::find(levels.begin(), levels.end(), cell.z) == levels.end()) {
            levels.push_back(cell.z);
        }
    }
    Cells cells;
    cells.reserve(selection.size());
    if (levels.size() <= 1 && !ruleCells) {
        // The turn's case: one z, the rules on the board itself.
        for (CellPos cell : selection) {
            cells.push_back(Cell{cell.x, cell.y});
        }
        const Cells& offsets = search.Find(board, player, cells, PlacementOfRules(rules));
        if (search.NoGrowthCells()) {
            Platform::Log::Error("markerPlaces.Count = 0");
            return {};
        }
        const int z = levels.empty() ? 0 : -levels.front();
        CellList result;
        result.reserve(offsets.size());
        for (Cell offset : offsets) {
            result.push_back(CellPos{offset.x, offset.y, z});
        }
        return result;
    }

    // Tells whether the rules forbid a cell at its real z. With the board as the source, a cell
    // off z = 0 has no owner and is free, and an owned cell is judged by checkTheir or checkOther
    // depending on whether `player` owns it. Owner is asked without a bounds test, so the caller
    // tests the bounds first.
    auto forbidden = [&](CellPos cell) {
        if (ruleCells) {
            return ruleCells->Contains(cell);
        }
        if (cell.z != 0) {
            return false;
        }
        const int owner = board.Owner(Cell{cell.x, cell.y});
        return owner != Board::kNone && (owner == player ? rules.checkTheir : rules.checkOther);
    };
    const IntPair size{board.Width(), board.Height()};
    // Generation order across z: the first (growth cell, selection cell) pair giving the offset.
    std::vector<int> growthIndex;
    // growthIndex gives each growth cell its place in the search order and holds -1 for the other
    // cells. A single z needs none of this, because one search already returns its offsets in
    // order.
    if (levels.size() > 1) {
        growthIndex.assign(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y), -1);
        int index = 0;
        for (Cell cell : board.GrowthCells(player, rules.cornerTouch)) {
            growthIndex[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(size.x) +
                        static_cast<std::size_t>(cell.x)] = index++;
        }
    }
    // The place an offset would have if growth cells and selection cells were paired in two nested
    // loops: growth index times selection size plus selection index. With 4 selection cells,
    // growth cell 2 under selection cell 1 gives 2 * 4 + 1 = 9. Several pairs can give the same
    // offset, so the smallest key counts.
    auto generationKey = [&](int level, CellPos offset) {
        long long key = std::numeric_limits<long long>::max();
        for (std::size_t j = 0; j < selection.size(); ++j) {
            const CellPos marker{selection[j].x + offset.x, selection[j].y + offset.y, 0};
            // Only the cells of this level land at z = 0, where the growth cells lie, so the
            // others can't anchor the offset.
            if (selection[j].z != level || !TileMapHelper::checkBounds(marker, size)) {
                continue;
            }
            const int g =
                growthIndex[static_cast<std::size_t>(marker.y) * static_cast<std::size_t>(size.x) +
                            static_cast<std::size_t>(marker.x)];
            // The marker lies on the board but is no growth cell when g is -1; such a pair would
            // not have generated the offset.
            if (g >= 0) {
                key = std::min(
                    key, static_cast<long long>(g) * static_cast<long long>(selection.size()) +
                             static_cast<long long>(j));
            }
        }
        return key;
    };

    std::vector<std::pair<long long, CellPos>> found;
    bool noGrowth = false;
    // An empty selection has no levels and skips the loop below, so this search is run only to
    // learn whether the player has growth cells at all.
    if (levels.empty()) {
        search.Find(board, player, {}, PlacementRules{false, false, rules.cornerTouch});
        noGrowth = search.NoGrowthCells();
    }
    for (int level : levels) {
        cells.clear();
        for (CellPos cell : selection) {
            if (cell.z == level) {
                cells.push_back(Cell{cell.x, cell.y});
            }
        }
        // Both territory rules are off because this pass sees only the cells of one level; the
        // full selection is tested below.
        const Cells& offsets =
            search.Find(board, player, cells, PlacementRules{false, false, rules.cornerTouch});
        if (search.NoGrowthCells()) {
            noGrowth = true;
            // Growth cells depend on the board, the player and cornerTouch, not on the level, so
            // one pass without them settles it for the rest.
            break;
        }
        for (Cell offset : offsets) {
            // Moves this level to z = 0 and the other levels along with it: for level 2, a
            // selection cell at z = 3 ends at z = 1. Different levels give different z offsets, so
            // two passes can't yield the same offset.
            const CellPos shift{offset.x, offset.y, -level};
            const bool legal = std::all_of(selection.begin(), selection.end(), [&](CellPos part) {
                const CellPos moved = part + shift;
                // The bounds test has to stay on the left: it keeps `forbidden` from asking the
                // board about a cell outside it.
                return TileMapHelper::checkBounds(moved, size) && !forbidden(moved);
            });
            if (legal) {
                found.emplace_back(levels.size() > 1 ? generationKey(level, shift) : 0, shift);
            }
        }
    }
    // Having no growth cells is logged as an error; having growth cells but no fitting place just
    // gives an empty list.
    if (noGrowth) {
        Platform::Log::Error("markerPlaces.Count = 0");
        return {};
    }
    // The passes ran level by level, so their results are merged here by key. With one level the
    // keys are all 0 and the search's order is kept.
    if (levels.size() > 1) {
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    CellList result;
    result.reserve(found.size());
    for (const auto& entry : found) {
        result.push_back(entry.second);
    }
    return result;
}

// Keeps the order of the cells, so cell i of the result is cell i of the selection after the move.
CellList Translate(const CellList& selection, CellPos offset) {
    CellList moved;
    moved.reserve(selection.size());
    for (CellPos cell : selection) {
        moved.push_back(cell + offset);
    }
    return moved;
}

}  // namespace

// With `place` false the whole choice still runs, random generator included; only the map's
// selection is left alone.
bool BotMindManager::CheckAndPlace(TileRef tileBase, const TileLayer* tilemap, IntPair mapSize,
                                   const CellList& selection, const IntersectionRules& rules,
                                   bool place) {
    const std::optional<Combination> placement =
        ChoosePlace(tileBase, tilemap, mapSize, selection, rules);
    if (placement && place) {
        MoveSelection(*placement);
    }
    return placement.has_value();
}

std::optional<BotMindManager::Combination> BotMindManager::ChoosePlace(
    TileRef tileBase, const TileLayer* tilemap, IntPair mapSize, const CellList& selection,
    const IntersectionRules& rules, ZoneControl::Model::BotLevel level,
    const ZoneControl::Model::BotTable* seats) {
    if (!mapManager) {
        Platform::Log::Error(kNoBoard);
        return std::nullopt;
    }
    // The turn's call searches the board's own Board. Any other layer is read into a board for
    // its growth cells, while the rules stay the board's territories.
    const bool own = tilemap == mapManager->layer_players && mapSize == mapManager->mapSize;
    const Board* board = own ? mapManager->ModelBoard() : nullptr;
    // A board read from a layer always holds the searching player as 0, so the real player number
    // is used only with the model board.
    int player = board ? mapManager->ModelPlayer(tileBase) : 0;
    std::optional<Board> read;
    std::optional<RuleCells> ruleCells;
    if (!board) {
        read = BoardFromLayer(tileBase, tilemap, mapSize);
        if (!read) {
            LogTooLarge(mapSize);
            return std::nullopt;
        }
        // `board` points into `read`, which therefore has to live until the search is done.
        board = &*read;
        // When the layer is the board's own but no model board exists, the board just read holds
        // the same territories, so the rules can be checked on it and no separate lists are
        // needed.
        if (!own) {
            ruleCells.emplace(mapManager->GetTheir(tileBase), mapManager->GetOther(tileBase),
                              mapSize, rules);
        }
    }
    // Through the process's generator, as every other draw of the match.
    Orvel::Core::Helps::PlatformRandomSource random;
    const bool oneLevel = std::all_of(selection.begin(), selection.end(),
                                      [&](CellPos cell) { return cell.z == selection.front().z; });
    // Only this branch uses `level` and `seats`. It needs the rules on the searched board itself
    // and a selection at a single z, since the search knows neither lists nor z.
    if (!ruleCells && oneLevel) {
        // The turn's case: the search draws and stops at the drawn candidate.
        Cells& cells = cells_;
        // cells_ is scratch space kept between calls to reuse its storage, so it has to be emptied
        // before each use.
        cells.clear();
        for (CellPos cell : selection) {
            cells.push_back(Cell{cell.x, cell.y});
        }
        const std::optional<Cell> offset =
            Choose(*board, player, cells, rules, level, seats, random);
        // Has to be asked after Choose and before another search, as it reads the state that
        // Choose left behind.
        if (NoGrowth(level)) {
            Platform::Log::Error("markerPlaces.Count = 0");
            return std::nullopt;
        }
        if (!offset) {
            return std::nullopt;
        }
        // The offset brings the selection to z = 0: cells at z = 2 get -2. An empty selection has
        // no front to read.
        const int z = selection.empty() ? 0 : -selection.front().z;
        return Translate(selection, CellPos{offset->x, offset->y, z});
    }
    const CellList offsets =
        SearchOffsets(search_, *board, player, selection, rules, ruleCells ? &*ruleCells : nullptr);
    // Past this point there is at least one offset, so the fallback index 0 below is valid.
    if (offsets.empty()) {
        return std::nullopt;
    }
    const int index = BotSearch::DrawIndex(static_cast<int>(offsets.size()), random).value_or(0);
    return Translate(selection, offsets[static_cast<std::size_t>(index)]);
}

std::optional<Rect> BotMindManager::ChooseRect(TileRef tileBase, CellPos corner, IntPair direction,
                                               IntPair size, const IntersectionRules& rules,
                                               ZoneControl::Model::BotLevel level,
                                               const ZoneControl::Model::BotTable* seats) {
    // Works on the model board only; unlike ChoosePlace it has no layer to read in its place.
    const Board* board = mapManager ? mapManager->ModelBoard() : nullptr;
    if (!board) {
        Platform::Log::Error(kNoBoard);
        return std::nullopt;
    }
    // The rectangle's cells in laying order, as AddSelection lays them.
    cells_.clear();
    // A zero step would lay cells on top of each other, and a size of 0 or less has none. In both
    // cases cells_ stays empty, and the search still runs, so a lack of growth cells is still
    // logged.
    if (direction.x != 0 && direction.y != 0 && size.x > 0 && size.y > 0) {
        for (int row = 0; row < size.y; ++row) {
            for (int column = 0; column < size.x; ++column) {
                // Corner (5, 5), direction (-1, 1) and size 3 by 2 give (5, 5), (4, 5), (3, 5),
                // then (5, 6), (4, 6), (3, 6).
                cells_.push_back(
                    Cell{corner.x + column * direction.x, corner.y + row * direction.y});
            }
        }
    }
    Orvel::Core::Helps::PlatformRandomSource random;
    const std::optional<Cell> offset =
        Choose(*board, mapManager->ModelPlayer(tileBase), cells_, rules, level, seats, random);
    if (NoGrowth(level)) {
        Platform::Log::Error("markerPlaces.Count = 0");
        return std::nullopt;
    }
    if (!offset) {
        return std::nullopt;
    }
    // The corner opposite to `corner`. The returned Rect starts at the lower x and y whichever way
    // the rectangle was laid: corner (5, 5), direction (-1, 1) and size 3 by 2 give far = 3 and
    // top = 6, so it starts at (3, 5) plus the offset.
    const int far = corner.x + (size.x - 1) * direction.x;
    const int top = corner.y + (size.y - 1) * direction.y;
    return Rect{std::min(corner.x, far) + offset->x, std::min(corner.y, top) + offset->y, size.x,
                size.y};
}

std::optional<Cell> BotMindManager::Choose(const Board& board, int player, const Cells& cells,
                                           const IntersectionRules& rules,
                                           ZoneControl::Model::BotLevel level,
                                           const ZoneControl::Model::BotTable* seats,
                                           ZoneControl::Model::RandomSource& random) {
    // Easy goes to search_, the other levels to chooser_. NoGrowth makes the same split, and the
    // two have to change together, or it would report on a search that did not run.
    if (level == ZoneControl::Model::BotLevel::Easy) {
        return search_.Choose(board, player, cells, PlacementOfRules(rules), random);
    }
    // The board knows no lives: without `seats` every player is looked at as still in, and the
    // players are those up to the last one owning cells (every player owns his corner after
    // his first turn, which no search chooses).
    ZoneControl::Model::BotTable table = seats ? *seats : ZoneControl::Model::BotTable{};
    if (!seats) {
        // Starts with the searching player counted in, even if he owns nothing yet. A gap does not
        // end the count: for player 1 with cells owned by player 3 but none by player 2, the value
        // goes from 2 to 4.
        table.players = player + 1;
        for (int p = player + 1; p < Board::kMaxPlayers; ++p) {
            table.players = board.Count(p) > 0 ? p + 1 : table.players;
        }
    }
    // `table` is a copy, so setting the fill here leaves the caller's seats as they were.
    table.fill = rules.fill;
    return chooser_.Choose(level, board, player, cells, PlacementOfRules(rules), table, random);
}

bool BotMindManager::NoGrowth(ZoneControl::Model::BotLevel level) const {
    return level == ZoneControl::Model::BotLevel::Easy ? search_.NoGrowthCells()
                                                       : chooser_.NoGrowthCells();
}

// Returns every legal placement instead of drawing one. The layer supplies the growth cells, while
// the rules are checked against the `their` and `other` lists of searchData, so those have to be
// filled beforehand.
BotMindManager::Combinations BotMindManager::FindPlaceCombination(const SearchData& searchData,
                                                                  const IntersectionRules& rules) {
    Combinations combinations;
    const std::optional<Board> board =
        BoardFromLayer(searchData.tileBase, searchData.tilemap, searchData.mapSize);
    if (!board) {
        LogTooLarge(searchData.mapSize);
        return combinations;
    }
    const RuleCells ruleCells(searchData.their, searchData.other, searchData.mapSize, rules);
    // A local search leaves search_, and what NoGrowth reads from it, untouched.
    BotSearch search;
    // Player 0 is the owner of searchData.tileBase, as BoardFromLayer numbers the sides.
    const CellList offsets =
        SearchOffsets(search, *board, 0, searchData.selection, rules, &ruleCells);
    combinations.reserve(offsets.size());
    for (CellPos offset : offsets) {
        combinations.push_back(Translate(searchData.selection, offset));
    }
    return combinations;
}

BotMindManager::CellList BotMindManager::GetMarkerPlaces(const SearchData& searchData) {
    return TileMapHelper::GetAllEmpty(searchData.tileBase, searchData.tilemap, searchData.mapSize,
                                      false);
}

// Filters finished placements by bounds and by the lists in searchData. The order of the survivors
// is kept and repeats are not removed.
BotMindManager::Combinations BotMindManager::ApplyRules(const Combinations& combinations,
                                                        const SearchData& searchData,
                                                        const IntersectionRules& rules) {
    // Sets instead of the lists, because every cell of every combination may be looked up in them.
    const std::unordered_set<CellPos> their(searchData.their.begin(), searchData.their.end());
    const std::unordered_set<CellPos> other(searchData.other.begin(), searchData.other.end());
    auto covers = [](const Combination& combination, const std::unordered_set<CellPos>& cells) {
        return std::any_of(combination.begin(), combination.end(),
                           [&](CellPos cell) { return cells.contains(cell); });
    };
    Combinations kept;
    for (const Combination& combination : combinations) {
        if (ChechBoundsSelection(combination, searchData.mapSize) &&
            !(rules.checkTheir && covers(combination, their)) &&
            !(rules.checkOther && covers(combination, other))) {
            kept.push_back(combination);
        }
    }
    return kept;
}

// An empty list passes, as it has no cell out of bounds.
bool BotMindManager::ChechBoundsSelection(const CellList& list, IntPair mapSize) {
    return std::all_of(list.begin(), list.end(), [mapSize](CellPos cell) {
        return TileMapHelper::checkBounds(cell, mapSize);
    });
}

bool BotMindManager::ContainsCombination(const Combinations& combinations,
                                         const Combination& combination) {
    return std::any_of(combinations.begin(), combinations.end(), [&](const Combination& kept) {
        return EqualsCombination(kept, combination);
    });
}

bool BotMindManager::EqualsCombination(const Combination& a, const Combination& b) {
    return std::all_of(a.begin(), a.end(), [&b](CellPos cell) {
        return std::find(b.begin(), b.end(), cell) != b.end();
    });
}

void BotMindManager::MoveSelection(const Combination& combination) {
    if (!mapManager) {
        Platform::Log::Error(kNoBoard);
        return;
    }
    // The old selection goes first; otherwise its cells would stay selected next to the new ones.
    mapManager->ClearSelection();
    for (CellPos cell : combination) {
        mapManager->PutSelectionCell(cell);
    }
}

// Fills the selection and the two territory lists from the map. tileBase has to be set before,
// since it decides whose cells count as `their`; the layer and the size in debugSearchData are not
// touched, and DebugFind uses them as they stand.
void BotMindManager::DebugFindSelection() {
    if (!mapManager) {
        Platform::Log::Error(kNoBoard);
        return;
    }
    debugSearchData.selection = mapManager->GetSelection();
    debugSearchData.their = mapManager->GetTheir(debugSearchData.tileBase);
    debugSearchData.other = mapManager->GetOther(debugSearchData.tileBase);
    Platform::Log::Info("selection = " + std::to_string(debugSearchData.selection.size()) +
                        " their = " + std::to_string(debugSearchData.their.size()) +
                        " other = " + std::to_string(debugSearchData.other.size()));
}

// Replaces the candidates but keeps currentID, which may then lie past the end of a shorter list;
// DebugCurrent checks for that on each use.
void BotMindManager::DebugFind() {
    debugResult = FindPlaceCombination(debugSearchData, debugRules);
    Platform::Log::Info("combinations = " + std::to_string(debugResult.size()));
}

// Steps forward through the candidates and shows the new one. With no candidates, the step ends in
// the warning from DebugCurrent.
void BotMindManager::Next() {
    currentID =
        Core::Helps::Helpers::GetCycledID(currentID, static_cast<int>(debugResult.size()), 1);
    MoveDebug();
}

void BotMindManager::Previous() {
    currentID =
        Core::Helps::Helpers::GetCycledID(currentID, static_cast<int>(debugResult.size()), -1);
    MoveDebug();
}

// The pointer leads into debugResult, so it is good only until DebugFind replaces the list.
const BotMindManager::Combination* BotMindManager::DebugCurrent(const char* operation) const {
    if (currentID < 0 || currentID >= static_cast<int>(debugResult.size())) {
        Platform::Log::Warning(std::string("BotMindManager: ") + operation + " has no candidate " +
                               std::to_string(currentID) + " (" +
                               std::to_string(debugResult.size()) + " found)");
        return nullptr;
    }
    return &debugResult[static_cast<std::size_t>(currentID)];
}

void BotMindManager::MoveDebug() {
    if (!mapManager) {
        Platform::Log::Error(kNoBoard);
        return;
    }
    const Combination* current = DebugCurrent("MoveDebug");
    // Checked before the layer is cleared, so without a candidate the last picture stays on the
    // debug layer.
    if (!current || !mapManager->layer_debug) {
        return;
    }
    mapManager->layer_debug->ClearAllTiles();
    for (CellPos cell : *current) {
        mapManager->layer_debug->SetTile(cell, mapManager->debug_1);
    }
}

// Turns the candidate at currentID into the map's real selection, where MoveDebug only draws it on
// the debug layer.
void BotMindManager::MoveSelection() {
    if (const Combination* current = DebugCurrent("MoveSelection")) {
        MoveSelection(*current);
    }
}

void BotMindManager::OnCloned(const Platform::CloneMap& map) {
    mapManager = map.Remap(mapManager);
}

}  // namespace Orvel::MultiMap
