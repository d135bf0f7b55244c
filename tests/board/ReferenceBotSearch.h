#pragma once

// The placement search written the plain way: lists, linear searches and a comparison of
// every new candidate with every kept one. It is the yardstick for BotMindManager: the
// differential test demands the same candidates in the same order, and the benchmark measures
// both. It reads the board only through TileLayer::GetTile, so it shares no code with the
// board library. The linear searches walk raw pointers and compare fields, so that an
// unoptimised sanitizer build runs them at a bearable speed; they are still linear searches.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Tile.h"
#include "platform/TileLayer.h"

namespace ReferenceBotSearch {

using Platform::CellPos;
using Platform::IntPair;
using Platform::TileLayer;
using Platform::TileRef;
using Cells = std::vector<CellPos>;

struct Rules {
    bool checkTheir = false;
    bool checkOther = false;
};

inline bool Contains(const Cells& list, CellPos cell) {
    const CellPos* item = list.data();
    const CellPos* end = item + list.size();
    for (; item != end; ++item) {
        if (item->x == cell.x && item->y == cell.y && item->z == cell.z) {
            return true;
        }
    }
    return false;
}

inline bool CheckBounds(CellPos cell, IntPair mapSize) {
    return cell.x >= 0 && cell.x < mapSize.x && cell.y >= 0 && cell.y < mapSize.y;
}

inline Cells GetAllByBase(TileRef find, const TileLayer& layer, IntPair mapSize) {
    Cells result;
    for (int y = 0; y < mapSize.y; ++y) {
        for (int x = 0; x < mapSize.x; ++x) {
            const TileRef tile = layer.GetTile(CellPos{x, y, 0});
            if (tile != nullptr && tile == find) {
                result.push_back(CellPos{x, y, 0});
            }
        }
    }
    return result;
}

inline std::vector<TileRef> GetUniqTileRef(const TileLayer& layer, IntPair mapSize) {
    std::vector<TileRef> result;
    for (int y = 0; y < mapSize.y; ++y) {
        for (int x = 0; x < mapSize.x; ++x) {
            const TileRef tile = layer.GetTile(CellPos{x, y, 0});
            bool known = false;
            for (TileRef seen : result) {
                known = known || seen == tile;
            }
            if (tile != nullptr && !known) {
                result.push_back(tile);
            }
        }
    }
    return result;
}

inline Cells GetOther(TileRef tileBase, const TileLayer& layer, IntPair mapSize) {
    Cells result;
    for (TileRef tile : GetUniqTileRef(layer, mapSize)) {
        if (tile != tileBase) {
            for (CellPos cell : GetAllByBase(tile, layer, mapSize)) {
                result.push_back(cell);
            }
        }
    }
    return result;
}

inline void CheckAndAdd(CellPos cell, TileRef tileBase, const TileLayer& layer, Cells& list,
                        IntPair mapSize) {
    if (CheckBounds(cell, mapSize) && layer.GetTile(cell) == tileBase && !Contains(list, cell)) {
        list.push_back(cell);
    }
}

inline Cells GetEmpty(CellPos cell, const TileLayer& layer, IntPair mapSize) {
    Cells result;
    CheckAndAdd(cell + CellPos{-1, 0, 0}, nullptr, layer, result, mapSize);
    CheckAndAdd(cell + CellPos{1, 0, 0}, nullptr, layer, result, mapSize);
    CheckAndAdd(cell + CellPos{0, 1, 0}, nullptr, layer, result, mapSize);
    CheckAndAdd(cell + CellPos{0, -1, 0}, nullptr, layer, result, mapSize);
    return result;
}

// The growth cells: free side neighbours of the territory, each once.
inline Cells GetMarkerPlaces(TileRef find, const TileLayer& layer, IntPair mapSize) {
    Cells result;
    for (CellPos cell : GetAllByBase(find, layer, mapSize)) {
        for (CellPos empty : GetEmpty(cell, layer, mapSize)) {
            if (!Contains(result, empty)) {
                result.push_back(empty);
            }
        }
    }
    return result;
}

inline bool EqualsCombination(const Cells& a, const Cells& b) {
    const CellPos* cell = a.data();
    const CellPos* end = cell + a.size();
    for (; cell != end; ++cell) {
        if (!Contains(b, *cell)) {
            return false;
        }
    }
    return true;
}

inline bool ContainsCombination(const std::vector<Cells>& list, const Cells& combination) {
    const Cells* item = list.data();
    const Cells* end = item + list.size();
    for (; item != end; ++item) {
        if (EqualsCombination(*item, combination)) {
            return true;
        }
    }
    return false;
}

// Every translation of `selection` putting one of its cells on a growth cell, duplicates
// dropped, before the rules.
inline std::vector<Cells> Generate(const Cells& markerPlaces, const Cells& selection) {
    std::vector<Cells> combinations;
    if (markerPlaces.empty()) {
        Platform::Log::Error("markerPlaces.Count = " + std::to_string(markerPlaces.size()));
        return combinations;
    }
    Cells combination;
    combination.reserve(selection.size());
    for (CellPos marker : markerPlaces) {
        for (CellPos cell : selection) {
            const CellPos offset = marker - cell;
            combination.clear();
            for (CellPos part : selection) {
                combination.push_back(part + offset);
            }
            if (!ContainsCombination(combinations, combination)) {
                combinations.push_back(combination);
            }
        }
    }
    return combinations;
}

inline bool InBounds(const Cells& combination, IntPair mapSize) {
    for (CellPos cell : combination) {
        if (!CheckBounds(cell, mapSize)) {
            return false;
        }
    }
    return true;
}

inline bool CoversAny(const Cells& combination, const Cells& cells) {
    for (CellPos cell : combination) {
        if (Contains(cells, cell)) {
            return true;
        }
    }
    return false;
}

inline std::vector<Cells> ApplyRules(const std::vector<Cells>& combinations, IntPair mapSize,
                                     const Cells& their, const Cells& other, Rules rules) {
    std::vector<Cells> kept;
    for (const Cells& combination : combinations) {
        if (InBounds(combination, mapSize) &&
            !(rules.checkTheir && CoversAny(combination, their)) &&
            !(rules.checkOther && CoversAny(combination, other))) {
            kept.push_back(combination);
        }
    }
    return kept;
}

// The whole turn's question: is there a legal place, and which one is drawn. `chosen` gets
// the drawn candidate.
inline bool CheckAndPlace(TileRef tileBase, const TileLayer& layer, IntPair mapSize,
                          const Cells& selection, Rules rules, Cells* chosen) {
    const Cells their = GetAllByBase(tileBase, layer, mapSize);
    const Cells other = GetOther(tileBase, layer, mapSize);
    const std::vector<Cells> candidates =
        ApplyRules(Generate(GetMarkerPlaces(tileBase, layer, mapSize), selection), mapSize, their,
                   other, rules);
    if (candidates.empty()) {
        return false;
    }
    const int index = Platform::Random::Range(0, static_cast<int>(candidates.size()));
    if (chosen) {
        *chosen = candidates[static_cast<std::size_t>(index)];
    }
    return true;
}

}  // namespace ReferenceBotSearch
