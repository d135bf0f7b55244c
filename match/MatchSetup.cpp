/*
 * Works out who plays, which template each slot gets and where each player starts, using indexes
 * and the shared random source. Valid choices handed in are kept, and draws fill what is left.
 * Because every draw advances the same source, adding, removing or reordering a draw changes what
 * a given seed produces from there on.
 */
#include "match/MatchSetup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/PlayerData.h"
#include "core/ui/UniqRandom.h"
#include "platform/Log.h"

namespace Orvel::Game::ZoneControl {
namespace {

using Platform::CellPos;

}  // namespace

std::array<MatchSetup::Type, MatchSetup::kSlots> MatchSetup::PlayerTypes(int total, int split) {
    std::array<Type, kSlots> types{};
    for (int i = 0; i < kSlots; ++i) {
        // The total is tested first, so a split above it adds no humans. A total of 3 with a split
        // of 1 gives Player, Bot, Bot, None; a total of 2 with a split of 4 gives Player, Player,
        // None, None.
        types[static_cast<std::size_t>(i)] =
            i >= total ? Type::None : (i < split ? Type::Player : Type::Bot);
    }
    return types;
}

void MatchSetup::DealTemplates(std::vector<int>& slots, const std::vector<int>& presets,
                               int catalogueSize, const std::vector<int>& locked) {
    // One draw object serves the whole deal: its `used` list collects presets and locked looks, so
    // the draws at the end avoid both.
    Core::Helps::UniqRandom draw(catalogueSize);
    // All presets are placed before the first draw, otherwise an early slot could draw the
    // template a later slot has asked for.
    for (std::size_t i = 0; i < slots.size() && i < presets.size(); ++i) {
        const int id = presets[i];
        if (id < 0) {
            continue;  // none, or not a catalogue template: the slot draws one
        }
        if (std::find(draw.used.begin(), draw.used.end(), id) != draw.used.end()) {
            // Two players would be one on the board; the later slot draws instead.
            Platform::Log::Warning("PlayerManager: template " + std::to_string(id) +
                                   " is preset for two players; slot " + std::to_string(i) +
                                   " draws another");
            continue;
        }
        slots[i] = id;
        draw.used.push_back(id);
    }
    // Locked looks count as taken, so no draw gives them.
    for (const int id : locked) {
        // Locking affects draws and not presets: a locked index that a slot was given above stays
        // with that slot and is just not listed twice.
        if (std::find(draw.used.begin(), draw.used.end(), id) == draw.used.end()) {
            draw.used.push_back(id);
        }
    }
    for (int& slot : slots) {
        if (slot < 0) {
            slot = draw.GetUniqID(random_);
        }
    }
}

std::vector<PlayerSpawnPoint> MatchSetup::SpawnPoints(Platform::IntPair size) {
    // The corners run round the edge of the board, so index i and index i + 2 lie diagonally
    // opposite. On a 10 by 8 board they are (0,0), (0,7), (9,7) and (9,0). GetPlaces builds its
    // presets on this order.
    return {PlayerSpawnPoint(CellPos{0, 0, 0}, size),
            PlayerSpawnPoint(CellPos{0, size.y - 1, 0}, size),
            PlayerSpawnPoint(CellPos{size.x - 1, size.y - 1, 0}, size),
            PlayerSpawnPoint(CellPos{size.x - 1, 0, 0}, size)};
}

std::vector<int> MatchSetup::GetPlaces(int count, int templatePositions) {
    // A draw is made just for counts 2 and 3, which have several presets; other counts leave the
    // random source untouched.
    if (templatePositions == -1) {
        if (count == 2) {
            templatePositions = random_.Range(0, 2);
        } else if (count == 3) {
            templatePositions = random_.Range(0, 4);
        }
    }
    switch (count) {
        case 2:
            // Both presets for two players are diagonals, so the players start as far apart as the
            // corners allow.
            if (templatePositions == 0) {
                return {0, 2};
            }
            if (templatePositions == 1) {
                return {1, 3};
            }
            return {};
        case 3:
            if (templatePositions >= 0 && templatePositions <= 3) {
                std::vector<int> places;
                for (int k = 0; k < 3; ++k) {
                    // The preset number is the first of three neighbouring corners, wrapping past
                    // the last. Preset 3 gives 3, 0, 1 and leaves corner 2 free.
                    places.push_back((templatePositions + k) % kSlots);
                }
                return places;
            }
            return {};
        case 4:
            return {0, 1, 2, 3};
        default:
            return {};
    }
}

bool MatchSetup::PlacesFit(const std::vector<int>& places, int count) {
    // Entries past `count` are not looked at, so a longer list can fit. A count above four cannot
    // pass, as there are just four distinct corners to give.
    if (count < 1 || static_cast<int>(places.size()) < count) {
        return false;
    }
    std::array<bool, kSlots> taken{};
    for (int i = 0; i < count; ++i) {
        const int place = places[static_cast<std::size_t>(i)];
        // The range tests stand before the lookup because `place` indexes `taken`.
        if (place < 0 || place >= kSlots || taken[static_cast<std::size_t>(place)]) {
            return false;
        }
        taken[static_cast<std::size_t>(place)] = true;
    }
    return true;
}

std::vector<int> MatchSetup::Corners(const std::vector<int>& places, int count) {
    if (!places.empty() && PlacesFit(places, count)) {
        return {places.begin(), places.begin() + count};
    }
    if (!places.empty()) {
        Platform::Log::Warning("PlayerManager: places \"" +
                               Core::PlayerData::GetStringByListInt(places, ':') +
                               "\" do not give one distinct corner 0 to 3 to each of " +
                               std::to_string(count) + " players; drawing a preset");
    }
    const std::vector<int> preset = GetPlaces(count, -1);
    // The preset fixes which corners are in play, and this second round of draws decides which
    // player gets which. For {1, 3} the first player may start at either.
    Core::Helps::UniqRandom draw(static_cast<int>(preset.size()), preset);
    std::vector<int> corners;
    for (int i = 0; i < count; ++i) {
        int place = draw.GetUniqID(random_);
        if (place < 0 || place >= kSlots) {
            // A count of 1 has an empty preset, for example, so its player starts at corner 0.
            place = i % kSlots;  // no preset for this count: corners in index order
        }
        corners.push_back(place);
    }
    return corners;
}

}  // namespace Orvel::Game::ZoneControl
